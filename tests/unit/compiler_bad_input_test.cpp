// Bad and huge input: clear markers, never a crash, a hang or deep recursion.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// Wraps the lines between the main procedure header and FEND, so the first body line becomes
// statement 1.
Lines mainOf(Lines body) {
  body.insert(body.begin(), u"PROCEDURE __MAIN__()");
  body.emplace_back(u"FEND");
  return body;
}

// reserve sizes the vector once for the 100000-line inputs built here.
Lines repeated(std::initializer_list<const char16_t*> pattern, size_t times) {
  Lines lines;
  lines.reserve(pattern.size() * times);
  for (size_t k = 0; k < times; ++k)
    for (const char16_t* line : pattern) lines.emplace_back(line);
  return lines;
}

TEST(CompilerBadInput, HundredThousandStatements) {
  Lines body = repeated({u"A = A + 1", u"IFB A > 1", u"B = 2", u"ENDIF"}, 25000);
  CompileResult result = compile(mainOf(body));
  ASSERT_FALSE(result.error);
  EXPECT_EQ(result.program.size(), 100002u);
  EXPECT_FALSE(firstMarker(result.program, Language::English));
  EXPECT_EQ(statementOf(result, 99998), u"A > 1`-99999`-99999`2");
  EXPECT_EQ(result.program.origins.at(100000).line, 100000);
}

// Each pattern fills about 100000 lines. Only the first error is compared, so huge runs of
// unclosed or stray blocks must end in a marker.
TEST(CompilerBadInput, ManyUnclosedOrStrayBlocks) {
  struct Case {
    std::initializer_list<const char16_t*> pattern;
    const char16_t* first;
  } cases[] = {
      {{u"IFB A"}, u"It doesn't have ENDIF toward IFB"},
      {{u"FOR I = 1 TO 2"}, u"It doesn't have NEXT toward FOR"},
      {{u"TRY", u"FINALLY"}, u"It doesn't have ENDTRY toward FINALLY or EXCEPT"},
      {{u"FINALLY"}, u"No corresponding TRY"},
      {{u"ENDIF"}, u"No corresponding IFB"},
      {{u"SELECT A", u"CASE 1"}, u"It doesn't have SELEND toward SELECT"},
      {{u"NEXT I"}, u"No corresponding FOR"},
      {{u"FOR I = 1 TO 2", u"IFB A", u"NEXT"}, u"FOR-NEXT steps over the loop or block: IFB A"},
  };
  for (const auto& c : cases) {
    // Integer division keeps one-line and two-line patterns at 100000 lines each.
    Lines lines = mainOf(repeated(c.pattern, 100000 / c.pattern.size()));
    EXPECT_EQ(narrow(firstError(lines)), narrow(c.first));
  }
}

TEST(CompilerBadInput, LongElseIfChain) {
  Lines body{u"IFB A"};
  Lines chain = repeated({u"ELSEIF B", u"X = 1"}, 50000);
  body.insert(body.end(), chain.begin(), chain.end());
  body.emplace_back(u"ELSE");
  body.emplace_back(u"ENDIF");
  CompileResult result = compile(mainOf(body));
  ASSERT_FALSE(firstMarker(result.program, Language::English));
  // IFB at 1, ELSEIFs at 2, 4, ..., ELSE at 100002, ENDIF at 100003.
  EXPECT_EQ(statementOf(result, 1), u"A`1`100001`100002");
  // ELSEIFs sit at 2, 4, …, so 2 + 2 × 49999 = 100000 is the last one.
  EXPECT_EQ(statementOf(result, 100000), u"B`-100001`2`3");
}

// 10000 openers are followed by 10000 closers, so statement 1 is the outermost block and its
// closer is the last line before FEND.
TEST(CompilerBadInput, TenThousandNestedLevels) {
  const size_t depth = 10000;
  struct Case {
    const char16_t* opener;
    const char16_t* closer;
    const char16_t* outer;
  } cases[] = {
      {u"IFB A", u"ENDIF", u"A`-2`-2`19999"},
      {u"FOR I = 1 TO 2", u"NEXT", u"I` 1 `2`1`19999"},
      {u"WHILE A", u"WEND", u"A`19999"},
      {u"SELECT A", u"SELEND", u"A`19999,SELEND"},
  };
  for (const auto& c : cases) {
    Lines body = repeated({c.opener}, depth);
    Lines closers = repeated({c.closer}, depth);
    body.insert(body.end(), closers.begin(), closers.end());
    CompileResult result = compile(mainOf(body));
    ASSERT_FALSE(firstMarker(result.program, Language::English)) << narrow(c.opener);
    EXPECT_EQ(narrow(statementOf(result, 1)), narrow(c.outer));
  }
  // Nested TRY with FINALLY parts nested inside FINALLY parts.
  Lines tries = repeated({u"TRY", u"FINALLY"}, depth);
  Lines ends = repeated({u"ENDTRY"}, depth);
  tries.insert(tries.end(), ends.begin(), ends.end());
  CompileResult result = compile(mainOf(tries));
  ASSERT_FALSE(firstMarker(result.program, Language::English));
  EXPECT_EQ(statementOf(result, 1), u"0 1 29998");
  // The same depth left open.
  EXPECT_EQ(firstError(mainOf(repeated({u"WHILE A"}, depth))), u"It doesn't have WEND toward WHILE");
}

// Each row is one line of about a million characters. Strings, a one-line IF, bare semicolons,
// balanced parentheses with a member and a long call chain must compile clean. The unbalanced
// parentheses must give a syntax marker, and the FOR header only reports its missing NEXT.
TEST(CompilerBadInput, MillionCharacterLines) {
  const size_t size = 1000000;
  struct Case {
    Text line;
    const char16_t* first;  // first error, empty for none
  } cases[] = {
      {u"X = \"" + Text(size, u'a') + u"\"", u""},
      {u"IF A THEN X = \"" + Text(size, u'b') + u"\" ELSE Y = 1", u""},
      {Text(size, u';'), u""},
      {Text(size / 2, u'(') + Text(size / 2, u')') + u".A", u""},
      {u"X = " + Text(size, u'(') + u").A", u"SyntaxError-45"},
      {[&] {
         // Appends ".F(1)" until the line reaches size, exercising call-then-member handling on
         // one line.
         Text chain = u"X = O";
         while (chain.size() < size) chain += u".F(1)";
         return chain + u".A";
       }(),
       u""},
      {u"FOR I = 1 TO " + Text(size, u'9'), u"It doesn't have NEXT toward FOR"},
  };
  for (const auto& c : cases) {
    // The failure message shows the line length rather than the million-character line.
    EXPECT_EQ(narrow(firstError(mainOf({c.line}))), narrow(c.first)) << c.line.size();
  }
}

TEST(CompilerBadInput, EmptyAndHeaderlessInput) {
  EXPECT_EQ(compile({}).program.size(), 0u);
  EXPECT_EQ(firstError({u"ENDIF"}), u"No corresponding IFB");
  // The stray FENDs are not the first error reported; the stray NEXT is.
  EXPECT_EQ(firstError({u"FEND", u"FEND", u"NEXT"}), u"No corresponding FOR");
}

}  // namespace
}  // namespace vorn::compiler::test
