// Constant folding of CALL paths and reader constants.
#include <gtest/gtest.h>
#include "platform/files.h"
#include "source/constant_folding.h"

namespace vorn {
namespace {

// On success result is the folded text; on failure the expression must come back unchanged.
struct FoldCase {
  Text expression;
  bool ok;
  Text result;  // on failure: the input
};

// DIR has only text, while N has text "5" and number 5. '+' adds when both sides are numbers (N +
// 1 gives 6, $FF + 1 gives 256). It joins text when either side is text ("a" + 1 gives a1).
// Doubled quotes and <#...> tokens are expanded, and <#CR> gives a CR LF pair. A '-' operator, a
// dangling '+', an unknown name, an open paren, "12AB", "1." and empty input all fail.
TEST(ConstantFolding, Table) {
  ReaderConstants constants;
  constants.define(u"DIR", {u"sub", std::nullopt});
  constants.define(u"N", {u"5", 5.0});
  const FoldCase cases[] = {
      {u"\"abc\"", true, u"abc"},
      {u"  \"a\" + \"b\"  ", true, u"ab"},
      {u"1 + 2", true, u"3"},
      {u"\"a\" + 1", true, u"a1"},
      {u"1 + \"a\"", true, u"1a"},
      {u"(\"a\" + \"b\") + (\"c\")", true, u"abc"},
      {u"\"say \"\"hi\"\"\"", true, u"say \"hi\""},
      {u"\"<#DBL>x<#_DBL>\"", true, u"\"x\""},
      {u"\"a<#CR>b<#_TAB>c<#TAB>\"", true, u"a\r\nb\tc\t"},
      {u"$FF + 1", true, u"256"},
      {u"1.5 + 1", true, u"2.5"},
      {u"1E+2 + 1", true, u"101"},
      {u"DIR + \"\\lib\"", true, u"sub\\lib"},
      {u"N + 1", true, u"6"},
      {u"\"abc", false, u"\"abc"},
      {u"\"a\" - \"b\"", false, u"\"a\" - \"b\""},
      {u"\"a\" +", false, u"\"a\" +"},
      {u"UNKNOWN", false, u"UNKNOWN"},
      {u"(\"a\"", false, u"(\"a\""},
      {u"12AB", false, u"12AB"},
      {u"1.", false, u"1."},
      {u"", false, u""},
  };
  for (const auto& c : cases) {
    FoldResult r = foldConstantExpression(c.expression, constants);
    EXPECT_EQ(r.ok, c.ok) << toUtf8(c.expression);
    EXPECT_EQ(r.value.text, c.result) << toUtf8(c.expression);
  }
}

// Each directory macro folds without a trailing backslash, so appending "\x.vrn" gives one
// separator. GET_VORN_DIR is the program path cut at its last backslash.
TEST(ConstantFolding, DirectoryMacrosHaveNoTrailingBackslash) {
  Text program = platform::programPath();
  const std::pair<Text, Text> macros[] = {
      {u"GET_WIN_DIR", platform::windowsDirectory()},
      {u"GET_SYS_DIR", platform::systemDirectory()},
      {u"GET_CUR_DIR", platform::currentDirectory()},
      {u"GET_VORN_DIR", program.substr(0, program.find_last_of(u'\\'))},
      {u"GET_APPDATA_DIR", platform::appDataDirectory()},
  };
  ReaderConstants none;
  for (const auto& [name, directory] : macros) {
    FoldResult r = foldConstantExpression(name + u" + \"\\x.vrn\"", none);
    ASSERT_TRUE(r.ok) << toUtf8(name);
    Text expected = directory;
    while (!expected.empty() && expected.back() == u'\\') expected.pop_back();
    EXPECT_EQ(r.value.text, expected + u"\\x.vrn") << toUtf8(name);
  }
}

// 100000 nested parentheses must fail without deep recursion, while 50 levels still fold.
TEST(ConstantFolding, DeepNestingFailsWithoutExhaustingTheStack) {
  Text deep = Text(100000, u'(') + u"\"a\"" + Text(100000, u')');
  EXPECT_FALSE(foldConstantExpression(deep, ReaderConstants()).ok);
  Text shallow = Text(50, u'(') + u"\"a\"" + Text(50, u')');
  EXPECT_TRUE(foldConstantExpression(shallow, ReaderConstants()).ok);
}

// A second CONST of a name is ignored, and later constants fold with earlier ones (B gives
// "onex"). A fold that fails stores the raw expression text, and "CONST D" without '=' stores
// nothing.
TEST(ReaderConstants, FirstDefinitionWinsAndFailuresKeepTheirText) {
  ReaderConstants constants;
  recordReaderConstant(u"CONST A = \"one\"", constants);
  recordReaderConstant(u"CONST A = \"two\"", constants);
  recordReaderConstant(u"CONST B = A + \"x\"", constants);
  recordReaderConstant(u"CONST C = NOSUCH + 1", constants);
  recordReaderConstant(u"CONST D", constants);
  EXPECT_EQ(constants.find(u"A")->text, u"one");
  EXPECT_EQ(constants.find(u"B")->text, u"onex");
  EXPECT_EQ(constants.find(u"C")->text, u"NOSUCH + 1");
  EXPECT_EQ(constants.find(u"D"), nullptr);
}

}  // namespace
}  // namespace vorn
