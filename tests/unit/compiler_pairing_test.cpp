// Block pairing: the offsets every opener carries, and the errors of blocks
// that do not pair up.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// Each opener's text lists its parsed fields joined by backquotes, with partners as offsets from
// the opener. For the IFB at 1: condition A, next ELSEIF at 1+5=6, ELSE at 1+11=12 and ENDIF at
// 1+14=15. A missing partner is written as -1 minus the opener's index, so the ELSEIF at 6, having
// no further ELSEIF, shows -7.
TEST(CompilerPairing, NestedBlocksGetTheirTargets) {
  CompileResult result = compile(mainFile({
      u"IFB A THEN",          // 1
      u"FOR I = 1 TO 3",      // 2
      u"WHILE X",             // 3
      u"WEND",                // 4
      u"NEXT",                // 5
      u"ELSEIF B",            // 6
      u"SELECT C",            // 7
      u"CASE 1, 2",           // 8
      u"PRINT 1",             // 9
      u"DEFAULT",             // 10
      u"SELEND",              // 11
      u"ELSE",                // 12
      u"REPEAT",              // 13
      u"UNTIL Y > 1",         // 14
      u"ENDIF",               // 15
      u"TRY",                 // 16
      u"X = 1",               // 17
      u"EXCEPT",              // 18
      u"PRINT 2",             // 19
      u"ENDTRY",              // 20
      u"FOR S IN ARR",        // 21
      u"NEXT",                // 22
      u"TRY",                 // 23
      u"FINALLY",             // 24
      u"ENDTRY",              // 25
  }));
  // Pairing errors become marker statements rather than a compile error, so both checks are
  // needed.
  ASSERT_FALSE(result.error);
  ASSERT_FALSE(firstMarker(result.program, Language::English));
  struct Expect {
    size_t index;
    StatementKind kind;
    const char16_t* text;
  } expected[] = {
      {1, StatementKind::If, u"A`5`11`14"},
      {2, StatementKind::ForCount, u"I` 1 `3`1`3"},
      {3, StatementKind::While, u"X`1"},
      {4, StatementKind::Wend, u""},
      {5, StatementKind::Next, u""},
      {6, StatementKind::If, u"B`-7`6`9"},
      {7, StatementKind::Select, u"C`1,1, 2`3,DEFAULT`4,SELEND"},
      {8, StatementKind::Case, u"1, 2"},
      {10, StatementKind::Default, u""},
      {11, StatementKind::Selend, u""},
      {12, StatementKind::Else, u""},
      {13, StatementKind::Repeat, u"Y > 1`1"},
      {14, StatementKind::Until, u"Y > 1"},
      {15, StatementKind::EndIf, u""},
      {16, StatementKind::Try, u"1 2 2"},
      {18, StatementKind::Except, u""},
      {20, StatementKind::EndTry, u""},
      {21, StatementKind::ForIn, u"S`ARR`1"},
      {22, StatementKind::Next, u""},
      {23, StatementKind::Try, u"0 1 1"},
      {24, StatementKind::Finally, u""},
  };
  // SELECT lists offset,text for each CASE, then DEFAULT and SELEND: 7+1=8, 7+3=10, 7+4=11. TRY
  // shows a flag that is 1 for EXCEPT, then the handler offset, then the ENDTRY offset counted
  // from the handler: 16+2=18, 18+2=20. REPEAT copies its UNTIL condition ahead of the offset.
  for (const auto& e : expected) {
    // The counting FOR keeps the text between '=' and TO with its spaces, and its last field, 3,
    // reaches the NEXT at 5.
    EXPECT_EQ(result.program.kinds.at(e.index), e.kind) << e.index;
    EXPECT_EQ(narrow(statementOf(result, e.index)), narrow(e.text)) << e.index;
  }
}

// These are the same offsets as parsed structures. Each ELSEIF points to the next one (1→2→3), and
// the last one has none (-1-3 = -4). Its endIf of 2 reaches index 5, as the opener's 4 does.
TEST(CompilerPairing, ParsedPartsMatchTheTexts) {
  CompileResult result = compile(mainFile({u"IFB A", u"ELSEIF B", u"ELSEIF C", u"ELSE", u"ENDIF",
                                           u"SELECT S", u"CASE 1", u"SELEND", u"TRY", u"FINALLY",
                                           u"ENDTRY", u"WHILE W", u"WEND"}));
  const auto& parts = result.program.parts;
  auto ifAt = [&](size_t i) { return std::get<IfParts>(parts.at(i)); };
  EXPECT_EQ(ifAt(1).condition, u"A");
  EXPECT_EQ(ifAt(1).nextElseIf, 1);
  EXPECT_EQ(ifAt(1).elsePart, 3);
  EXPECT_EQ(ifAt(1).endIf, 4);
  EXPECT_EQ(ifAt(2).nextElseIf, 1);
  EXPECT_EQ(ifAt(3).nextElseIf, -4);  // none: -1 - 3
  EXPECT_EQ(ifAt(3).endIf, 2);
  const auto& select = std::get<SelectParts>(parts.at(6));
  ASSERT_EQ(select.cases.size(), 1u);
  EXPECT_EQ(select.cases[0].offset, 1);
  EXPECT_EQ(select.cases[0].list, u"1");
  // A missing DEFAULT is any negative value.
  EXPECT_LT(select.defaultPart, 0);
  EXPECT_EQ(select.selend, 2);
  const auto& tryParts = std::get<TryParts>(parts.at(9));
  EXPECT_FALSE(tryParts.except);
  // endTry counts from the handler: TRY at 9, FINALLY at 10, ENDTRY at 11.
  EXPECT_EQ(tryParts.handler, 1);
  EXPECT_EQ(tryParts.endTry, 1);
  EXPECT_EQ(std::get<WhileParts>(parts.at(12)).wend, 1);
}

// A trailing THEN is dropped when it stands as its own word, even right after ')', but not when it
// ends a longer word; extra spaces are trimmed. The -2 fields are -1-1: no ELSEIF and no ELSE for
// the opener at index 1.
TEST(CompilerPairing, ThenIsDroppedFromBlockConditions) {
  struct Case {
    const char16_t* opener;
    const char16_t* text;
  } cases[] = {
      {u"IFB A = 1 THEN", u"A = 1`-2`-2`1"},
      {u"IFB (A = 1)THEN", u"(A = 1)`-2`-2`1"},
      {u"IFB  A", u"A`-2`-2`1"},
      {u"IFB ATHEN", u"ATHEN`-2`-2`1"},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(mainFile({c.opener, u"ENDIF"}));
    EXPECT_EQ(narrow(statementOf(result, 1)), narrow(c.text)) << narrow(c.opener);
  }
}

struct ErrorCase {
  std::vector<const char16_t*> body;
  const char16_t* message;
};

// Wraps the body in the main procedure, so body line k becomes statement k.
Lines bodyOf(const std::vector<const char16_t*>& body) {
  Lines lines{u"PROCEDURE __MAIN__()"};
  for (const char16_t* line : body) lines.emplace_back(line);
  lines.emplace_back(u"FEND");
  return lines;
}

// Each body yields one expected first error. An UNTIL with no condition counts as no UNTIL. The
// step-over marker names the scanning block (FINALLY or EXCEPT for TRY's handler leg) and the
// witness. In the first witness case the IF balance goes 1,0,1,2,1 over IFB A, ENDIF, IFB B, IFB
// C, ENDIF. In the second it goes -1 at ENDIF, 0, then 1 at IFB B.
TEST(CompilerPairing, PairingErrorsInEnglish) {
  const ErrorCase cases[] = {
      {{u"ENDIF"}, u"No corresponding IFB"},
      {{u"ELSE"}, u"No corresponding IFB"},
      {{u"NEXT"}, u"No corresponding FOR"},
      {{u"WEND"}, u"No corresponding WHILE"},
      {{u"UNTIL X"}, u"No corresponding REPEAT"},
      {{u"SELEND"}, u"No corresponding SELECT"},
      {{u"CASE 1"}, u"No corresponding SELECT"},
      {{u"DEFAULT"}, u"No corresponding SELECT"},
      {{u"FINALLY"}, u"No corresponding TRY"},
      {{u"EXCEPT"}, u"No corresponding TRY"},
      {{u"ENDTRY"}, u"No corresponding TRY"},
      {{u"IFB A"}, u"It doesn't have ENDIF toward IFB"},
      {{u"IFB A", u"ELSE", u"ELSE", u"ENDIF"}, u"ELSE Multiplex definition"},
      {{u"IFB A", u"ELSE B", u"ENDIF"}, u"ELSE: SyntaxError"},
      {{u"FOR I = 1 TO 2", u"NEXT I"}, u"Must describe nothing to NEXT"},
      {{u"FOR I = 1 TO 2"}, u"It doesn't have NEXT toward FOR"},
      {{u"FOR I IN A"}, u"It doesn't have NEXT toward FOR"},
      {{u"WHILE A"}, u"It doesn't have WEND toward WHILE"},
      {{u"REPEAT X", u"UNTIL A"}, u"Something is here after REPEAT"},
      {{u"REPEAT"}, u"It doesn't have REPEAT toward UNTIL"},
      {{u"REPEAT", u"UNTIL"}, u"It doesn't have REPEAT toward UNTIL"},
      {{u"SELECT A", u"DEFAULT", u"DEFAULT", u"SELEND"}, u"DEFAULT Multiplex definition"},
      {{u"SELECT A", u"CASE 1"}, u"It doesn't have SELEND toward SELECT"},
      {{u"TRY X", u"FINALLY", u"ENDTRY"}, u"Something is here after TRY"},
      {{u"TRY"}, u"It doesn't have FINALLY or EXCEPT toward TRY"},
      {{u"TRY", u"FINALLY"}, u"It doesn't have ENDTRY toward FINALLY or EXCEPT"},
      {{u"FOR I = 1 TO 2", u"IFB A", u"NEXT"}, u"FOR-NEXT steps over the loop or block: IFB A"},
      {{u"WHILE A", u"FOR I = 1 TO 2", u"WEND", u"NEXT"},
       u"WHILE-WEND steps over the loop or block: FOR I = 1 TO 2"},
      {{u"IFB A", u"SELEND", u"ENDIF"}, u"IFB(IF)-ENDIF steps over the loop or block: SELEND"},
      {{u"SELECT A", u"REPEAT", u"SELEND", u"UNTIL B"},
       u"SELECT-SELEND steps over the loop or block: REPEAT"},
      {{u"REPEAT", u"TRY", u"UNTIL B", u"FINALLY", u"ENDTRY"},
       u"REPEAT-UNTIL steps over the loop or block: TRY"},
      {{u"TRY", u"IFB A", u"FINALLY", u"ENDIF", u"ENDTRY"}, u"TRY steps over the loop or block: IFB A"},
      {{u"TRY", u"EXCEPT", u"WHILE A", u"ENDTRY", u"WEND"},
       u"FINALLY or EXCEPT steps over the loop or block: WHILE A"},
      // The witness is the statement that last moved the balance off zero.
      {{u"FOR I = 1 TO 2", u"IFB A", u"ENDIF", u"IFB B", u"IFB C", u"ENDIF", u"NEXT"},
       u"FOR-NEXT steps over the loop or block: IFB B"},
      {{u"FOR I = 1 TO 2", u"ENDIF", u"IFB A", u"IFB B", u"NEXT"},
       u"FOR-NEXT steps over the loop or block: IFB B"},
      {{u"FOR = 1 TO 2", u"NEXT"}, u"SyntaxError-50"},
      {{u"FOR I = 1", u"NEXT"}, u"It doesn't have \"TO\""},
      {{u"FOR I = 1 TOO 5", u"NEXT"}, u"It doesn't have \"TO\""},
      {{u"FOR I FROM A", u"NEXT"}, u"It doesn't have \"IN\""},
      {{u"WHILE A", u"TRY", u"FINALLY", u"BREAK", u"ENDTRY", u"WEND"},
       u"\"Break\", \"Continue\", and \"Exit\" cannot be used in the part FINALLY"},
      {{u"TRY", u"FINALLY", u"EXIT", u"ENDTRY"},
       u"\"Break\", \"Continue\", and \"Exit\" cannot be used in the part FINALLY"},
      {{u"WHILE A", u"TRY", u"FINALLY", u"IFB B", u"CONTINUE", u"ENDIF", u"ENDTRY", u"WEND"},
       u"\"Break\", \"Continue\", and \"Exit\" cannot be used in the part FINALLY"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(narrow(firstError(bodyOf(c.body))), narrow(c.message)) << narrow(c.body.front());
  }
}

// BREAK is allowed in a loop or in a nested TRY body opened inside FINALLY, and in a TRY body
// before FINALLY. Nested SELECT and IFB blocks each get their own DEFAULT or ELSE.
TEST(CompilerPairing, LegalFormsGiveNoMarker) {
  const std::vector<std::vector<const char16_t*>> cases = {
      {u"WHILE A", u"TRY", u"FINALLY", u"WHILE B", u"BREAK", u"WEND", u"ENDTRY", u"WEND"},
      {u"WHILE A", u"TRY", u"FINALLY", u"TRY", u"BREAK", u"EXCEPT", u"ENDTRY", u"ENDTRY", u"WEND"},
      {u"WHILE A", u"TRY", u"BREAK", u"FINALLY", u"ENDTRY", u"WEND"},
      {u"TRY", u"TRY", u"FINALLY", u"ENDTRY", u"EXCEPT", u"ENDTRY"},
      {u"SELECT A", u"CASE 1", u"SELECT B", u"DEFAULT", u"SELEND", u"DEFAULT", u"SELEND"},
      {u"IFB A", u"IFB B", u"ELSE", u"ENDIF", u"ELSE", u"ENDIF"},
  };
  // An empty result means no marker; the body size identifies a failing case.
  for (const auto& body : cases) EXPECT_EQ(narrow(firstError(bodyOf(body))), "") << body.size();
}

// Japanese messages for a sample of the English cases.
TEST(CompilerPairing, PairingErrorsInJapanese) {
  const ErrorCase cases[] = {
      {{u"ENDIF"}, u"対応する IFB が無い"},
      {{u"FOR I = 1 TO 2"}, u"FORに対しNEXTが無い"},
      {{u"IFB A", u"ELSE", u"ELSE", u"ENDIF"}, u"ELSE多重定義"},
      {{u"TRY", u"FINALLY"}, u"FINALLY, EXCEPT に対し ENDTRY が無い"},
      {{u"FOR I = 1 TO 2", u"IFB A", u"NEXT"},
       u"FOR-NEXT がループかブロックを跨いでいる、もしくはブロックの対応が取れていない: IFB A"},
      {{u"TRY", u"FINALLY", u"EXIT", u"ENDTRY"}, u"FINALLY部では Break, Continue, Exit は使えません"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(narrow(firstError(bodyOf(c.body), Language::Japanese)), narrow(c.message));
}

// FOR and WHILE each stand before a FEND, with their closers after it. The search stops at the
// FEND, so both openers report a missing closer and both closers report no opener. Each marker is
// the message after the __VORN_ERROR_ARI__ prefix.
TEST(CompilerPairing, PartnersAreSoughtOnlyUpToTheFunctionEnd) {
  Lines lines{u"PROCEDURE __MAIN__()", u"FOR I = 1 TO 2", u"FEND", u"NEXT",
              u"FUNCTION F()", u"WHILE A", u"FEND", u"WEND"};
  CompileResult result = compile(lines);
  EXPECT_EQ(statementOf(result, 1), u"__VORN_ERROR_ARI__It doesn't have NEXT toward FOR");
  EXPECT_EQ(statementOf(result, 3), u"__VORN_ERROR_ARI__No corresponding FOR");
  EXPECT_EQ(statementOf(result, 5), u"__VORN_ERROR_ARI__It doesn't have WEND toward WHILE");
  EXPECT_EQ(statementOf(result, 7), u"__VORN_ERROR_ARI__No corresponding WHILE");
}

// After splitting on ';', statement 2 is the TEXTBLOCK that shares its line. It becomes a marker
// while the compile still succeeds. The ENDTEXTBLOCK and B = 2 that follow stay plain statements.
TEST(CompilerPairing, TextBlockCannotShareItsLine) {
  CompileResult result = compile(mainFile({u"A = 1; TEXTBLOCK T", u"x", u"ENDTEXTBLOCK; B = 2"}));
  ASSERT_FALSE(result.error);
  EXPECT_EQ(statementOf(result, 2), u"__VORN_ERROR_ARI__SyntaxError-46");
  EXPECT_EQ(statementOf(result, 4), u"ENDTEXTBLOCK");
  EXPECT_EQ(statementOf(result, 5), u"B = 2");
}

}  // namespace
}  // namespace vorn::compiler::test
