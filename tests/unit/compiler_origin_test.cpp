// Where statements come from: line numbers from the reader's layout, the
// include a statement belongs to, and the location of the first error.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// A main file with a function and a split line, and one include.
const Lines kProgram = {
    u"PROCEDURE __MAIN__()",                        // header
    u"A = 1",                                       // main line 1
    u"CALL Z:\\W\\SUB.VRN",                         // 2
    u"",                                            // 3 (comment-only)
    u"B = 2; C = 3",                                // 4
    u"FEND",                                        // inserted
    u"FUNCTION F()",                                // 5
    u"IF X THEN RESULT = 1 ELSE RESULT = 2",        // 6
    u"FEND",                                        // 7
    u"PROCEDURE Z:\\W\\SUB.VRN()",                  // include header
    u"PRINT \"1,PROCEDURE X.VRN()\"",               // sub line 1
    u"ENDIF",                                       // 2
    u"FEND",                                        // inserted
    u"PROCEDURE P()",                               // 3
    u"FEND",                                        // 4
};

TEST(CompilerOrigins, LinesFollowTheLayout) {
  CompileResult result = compile(kProgram);
  ASSERT_FALSE(result.error);
  struct Expect {
    int line;
    size_t file;
    const char16_t* text;
  } expected[] = {
      {0, 0, u"PROCEDURE __MAIN__()"},
      {1, 0, u"A = 1"},
      {2, 0, u"CALL Z:\\W\\SUB.VRN"},
      {3, 0, u""},
      {4, 0, u"B = 2"},
      {4, 0, u"C = 3"},
      {4, 0, u"FEND"},
      {5, 0, u"FUNCTION F()"},
      {6, 0, u"IF X THEN RESULT = 1 ELSE RESULT = 2"},
      {6, 0, u"IF X THEN RESULT = 1 ELSE RESULT = 2"},
      {6, 0, u"IF X THEN RESULT = 1 ELSE RESULT = 2"},
      {6, 0, u"IF X THEN RESULT = 1 ELSE RESULT = 2"},
      {6, 0, u"IF X THEN RESULT = 1 ELSE RESULT = 2"},
      {7, 0, u"FEND"},
      {0, 1, u"PROCEDURE Z:\\W\\SUB.VRN()"},
      {1, 1, u"PRINT \"1,PROCEDURE X.VRN()\""},
      {2, 1, u"ENDIF"},
      {2, 1, u"FEND"},
      {3, 1, u"PROCEDURE P()"},
      {4, 1, u"FEND"},
  };
  // There is one origin per statement: 14 from the main file and 6 from the include. A size
  // mismatch means a statement was added or lost.
  ASSERT_EQ(result.program.origins.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Origin& origin = result.program.origins[i];
    EXPECT_EQ(origin.line, expected[i].line) << i;
    EXPECT_EQ(origin.file, expected[i].file) << i;
    EXPECT_EQ(narrow(origin.text), narrow(expected[i].text)) << i;
  }
  // File 0 is the main file; the include's path, as written after CALL, is entry 1.
  ASSERT_EQ(result.program.files.size(), 2u);
  EXPECT_EQ(result.program.files[1], u"Z:\\W\\SUB.VRN");
  EXPECT_EQ(result.program.originEntry(4), u"4,B = 2");
}

// The message and the location are localized together. The location puts the include path first,
// then the line within that include and the statement text.
TEST(CompilerOrigins, FirstMarkerNamesTheIncludeAndLine) {
  struct Case {
    Language language;
    const char16_t* message;
    const char16_t* location;
  } cases[] = {
      {Language::English, u"No corresponding IFB", u"Z:\\W\\SUB.VRN: at line 2: ENDIF"},
      {Language::Japanese, u"対応する IFB が無い", u"Z:\\W\\SUB.VRN: 2行目: ENDIF"},
  };
  for (const auto& c : cases) {
    CompileResult localized = compile(kProgram, c.language);
    auto error = firstMarker(localized.program, c.language);
    ASSERT_TRUE(error);
    EXPECT_EQ(narrow(error->message), narrow(c.message));
    EXPECT_EQ(narrow(error->location), narrow(c.location));
    EXPECT_EQ(error->statement, 16u);
  }
}

TEST(CompilerOrigins, MainFileHasNoPrefixAndShowsTokensAsWritten) {
  struct Case {
    Lines lines;
    const char16_t* location;
  } cases[] = {
      {mainFile({u"A = 1", u"NEXT <#cr>"}), u"at line 2: NEXT <#CR>"},
      {mainFile({u"X = F(A).B + (", u"A = 2"}), u"at line 1: X = F(A).B + ("},
      // A marker between functions is found as well.
      {{u"PROCEDURE __MAIN__()", u"FEND", u"ENDIF", u"FUNCTION F()", u"RESULT = 1", u"FEND"},
       u"at line 1: ENDIF"},
  };
  for (const auto& c : cases) {
    CompileResult result = compile(c.lines);
    auto error = firstMarker(result.program, Language::English);
    ASSERT_TRUE(error);
    EXPECT_EQ(narrow(error->location), narrow(c.location));
  }
}

TEST(CompilerOrigins, FirstFunctionLineAfterHeaderCountsRight) {
  // An include whose first line declares a function gets FEND right after
  // its header.
  CompileResult result = compile({u"PROCEDURE __MAIN__()", u"FEND", u"PROCEDURE C:\\A.VRN()", u"FEND",
                                  u"FUNCTION G()", u"NEXT", u"FEND"});
  auto error = firstMarker(result.program, Language::English);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->location, u"C:\\A.VRN: at line 2: NEXT");
}

}  // namespace
}  // namespace vorn::compiler::test
