// Generated junk lines: the compile always ends, and whatever it pairs points
// at statements of the right kind inside the same function.
#include <gtest/gtest.h>

#include <random>

#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// Fragments for junk lines: keywords of every block kind, quotes, brackets, ';', text blocks,
// headers and a <#cr> token. These produce unbalanced and half-written forms.
const char16_t* const kPieces[] = {
    u"IF ",   u"IFB ",  u"THEN ", u" ELSE ", u"ELSEIF ", u"ENDIF", u"FOR ",  u"I = 1 TO 3",
    u" STEP ", u" IN ", u"NEXT",  u"WHILE ", u"WEND",   u"REPEAT", u"UNTIL ", u"SELECT ",
    u"CASE ",  u"DEFAULT", u"SELEND", u"TRY", u"FINALLY", u"EXCEPT", u"ENDTRY", u"FEND",
    u"BREAK", u"EXIT",  u"\"",     u"(",      u")",      u").",    u"[",     u"]",
    u";",      u"=",     u"A",     u" ",      u"TEXTBLOCK", u"ENDTEXTBLOCK", u"<#cr>",
    u"PROCEDURE ", u"FUNCTION F()", u"MODULE M 0", u"ENDMODULE", u"RESULT",
};

// Joins zero to five random pieces and trims the result, so empty lines occur too.
Text junkLine(std::mt19937& random) {
  Text line;
  size_t pieces = random() % 6;
  for (size_t k = 0; k < pieces; ++k) line += kPieces[random() % std::size(kPieces)];
  return Text(trim(line));
}

// Checks one partner offset. A negative offset means no partner and is skipped. Otherwise the
// target must lie inside the program, have one of the allowed kinds and have no FEND between the
// opener and the target.
void expectKindAt(const CompiledProgram& program, size_t from, int offset,
                  std::initializer_list<StatementKind> kinds, int programNumber) {
  if (offset < 0) return;
  size_t at = from + static_cast<size_t>(offset);
  ASSERT_LT(at, program.size()) << programNumber;
  bool matches = false;
  for (StatementKind kind : kinds) matches = matches || program.kinds[at] == kind;
  EXPECT_TRUE(matches) << programNumber << ": " << from << " -> " << at;
  for (size_t k = from + 1; k < at; ++k)
    ASSERT_NE(program.kinds[k], StatementKind::Fend) << programNumber << ": crosses a FEND";
}

// Seed 7 fixes 2000 programs of up to 39 junk lines inside the main procedure. Only compiles
// without an error are checked. For those, kinds, parts and origins must stay parallel, no origin
// line may be negative, and every offset of each parsed opener must pass expectKindAt.
TEST(CompilerRobustness, JunkCompilesToConsistentPrograms) {
  std::mt19937 random(7);
  for (int n = 0; n < 2000; ++n) {
    Lines lines{u"PROCEDURE __MAIN__()"};
    size_t count = random() % 40;
    for (size_t k = 0; k < count; ++k) lines.push_back(junkLine(random));
    lines.emplace_back(u"FEND");
    CompileResult result = compile(lines);
    const CompiledProgram& program = result.program;
    if (result.error) continue;
    ASSERT_EQ(program.kinds.size(), program.size());
    ASSERT_EQ(program.parts.size(), program.size());
    ASSERT_EQ(program.origins.size(), program.size());
    for (size_t i = 0; i < program.size(); ++i) {
      EXPECT_GE(program.origins[i].line, 0);
      const StatementParts& parts = program.parts[i];
      if (auto* p = std::get_if<IfParts>(&parts)) {
        expectKindAt(program, i, p->nextElseIf, {StatementKind::If}, n);
        expectKindAt(program, i, p->elsePart, {StatementKind::Else}, n);
        expectKindAt(program, i, p->endIf, {StatementKind::EndIf}, n);
      } else if (auto* p = std::get_if<ForCountParts>(&parts)) {
        expectKindAt(program, i, p->next, {StatementKind::Next}, n);
      } else if (auto* p = std::get_if<ForInParts>(&parts)) {
        expectKindAt(program, i, p->next, {StatementKind::Next}, n);
      } else if (auto* p = std::get_if<WhileParts>(&parts)) {
        expectKindAt(program, i, p->wend, {StatementKind::Wend}, n);
      } else if (auto* p = std::get_if<RepeatParts>(&parts)) {
        expectKindAt(program, i, p->until, {StatementKind::Until}, n);
      } else if (auto* p = std::get_if<SelectParts>(&parts)) {
        for (const CaseEntry& entry : p->cases) expectKindAt(program, i, entry.offset, {StatementKind::Case}, n);
        expectKindAt(program, i, p->defaultPart, {StatementKind::Default}, n);
        expectKindAt(program, i, p->selend, {StatementKind::Selend}, n);
      } else if (auto* p = std::get_if<TryParts>(&parts)) {
        // A TRY's handler is FINALLY or EXCEPT. Its endTry counts from the handler, so the base
        // moves there.
        expectKindAt(program, i, p->handler, {StatementKind::Finally, StatementKind::Except}, n);
        expectKindAt(program, i + static_cast<size_t>(p->handler), p->endTry,
                     {StatementKind::EndTry}, n);
      }
    }
  }
}

}  // namespace
}  // namespace vorn::compiler::test
