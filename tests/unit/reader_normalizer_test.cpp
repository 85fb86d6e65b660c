// Line normalisation: each case feeds lines in order through one normaliser
// and expects one output line per input line.
#include <gtest/gtest.h>
#include <vector>
#include "source/line_normalizer.h"

namespace vorn {
namespace {

// One case is the input lines, fed in order to a single normaliser, and the line expected back for
// each, so the two vectors must be the same length.
struct NormalizeCase {
  const char* name;
  std::vector<Text> input;
  std::vector<Text> expected;
};

// // starts a comment only outside double quotes, and a doubled quote closes and reopens the
// literal. Only ASCII letters outside literals are upper-cased. A member name after a period, a
// DEF_DLL line and a text block keep their case. A line ending in _ joins the next and yields an
// empty line, with the joined result on the last line: "a = 1 + _", "// why", "2 + _", "3" gives
// three empty lines and then "A = 1 + 2 + 3".
const NormalizeCase kCases[] = {
    {"comment cut", {u"x = 1 // note"}, {u"X = 1"}},
    {"comment-only line", {u"   // note"}, {u""}},
    {"slashes inside a string stay", {u"s = \"http://x\" // note"}, {u"S = \"http://x\""}},
    {"doubled quote toggles twice", {u"s = \"a\"\"//b\" // c"}, {u"S = \"a\"\"//b\""}},
    {"string keeps its case", {u"print \"Hello\""}, {u"PRINT \"Hello\""}},
    {"COM member keeps its case",
     {u"ie.Visible = true", u"x = obj.Item(1).Name + \"v\""},
     {u"IE.Visible = TRUE", u"X = OBJ.Item(1).Name + \"v\""}},
    {"ASCII letters only", {u"stra\u00dfe = \"\u00e9\" + \uff41bc"},
     {u"STRA\u00dfE = \"\u00e9\" + \uff41BC"}},
    {"continuation of three lines with a comment line inside",
     {u"a = 1 + _", u"   // why", u"2 + _", u"3"},
     {u"", u"", u"", u"A = 1 + 2 + 3"}},
    {"empty line ends a continuation", {u"b = c _", u"", u"d"}, {u"", u"B = C", u"D"}},
    {"name ending in underscore continues", {u"x = my_", u"var"}, {u"", u"X = MYVAR"}},
    {"comment after continuation mark", {u"x = 1 + _ // more", u"2"}, {u"", u"X = 1 + 2"}},
    {"text block kept raw",
     {u"textblock tb", u"  Keep // this_", u"mixed Case", u"endtextblock"},
     {u"TEXTBLOCK TB", u"  Keep // this_", u"mixed Case", u"ENDTEXTBLOCK"}},
    {"DLL declaration keeps its case",
     {u"def_dll MessageBoxW(long,wstring,wstring,long):long:user32.dll"},
     {u"DEF_DLL MessageBoxW(long,wstring,wstring,long):long:user32.dll"}},
    {"PROCEDURE line has no member exception",
     {u"procedure obj.Name(a)"}, {u"PROCEDURE OBJ.NAME(A)"}},
    {"tabs and full-width spaces outside strings",
     {u"\tif\ta\u3000then \"x\u3000\ty\""}, {u"IF A THEN \"x\u3000\ty\""}},
    {"full-width spaces kept in an included file name",
     {u"call\u3000my\u3000lib.vrn", u"x\u3000=\u3000call a"},
     {u"CALL MY\u3000LIB.vrn", u"X = CALL A"}},
    {"unbalanced quote keeps the rest",
     {u"s = \"abc // d"}, {u"S = \"abc // d"}},
    {"trim control characters", {u"\x01 x = 1 \x7f"}, {u"X = 1"}},
};

TEST(LineNormalizer, Table) {
  for (const auto& c : kCases) {
    ModuleNumbers modules;
    // The second argument turns module numbering off, so MODULE and CLASS lines in this table
    // would get no number.
    LineNormalizer normalizer(modules, false);
    // ASSERT ends the case on mismatched lengths before expected is indexed past its end.
    ASSERT_EQ(c.input.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.input.size(); ++i)
      EXPECT_EQ(normalizer.normalize(c.input[i]), c.expected[i]) << c.name << ", line " << i;
  }
}

// Numbers live in the shared ModuleNumbers and are matched regardless of case, so "MODULE foo"
// gets FOO's 0 again. A second normaliser over the same object continues the count at 2.
TEST(LineNormalizer, ModulesNumberedInOrderOfFirstAppearance) {
  ModuleNumbers modules;
  LineNormalizer normalizer(modules, true);
  EXPECT_EQ(normalizer.normalize(u"module Foo"), u"MODULE FOO 0");
  EXPECT_EQ(normalizer.normalize(u"class Bar // c"), u"CLASS BAR 1");
  EXPECT_EQ(normalizer.normalize(u"MODULE foo"), u"MODULE FOO 0");
  // Another normaliser of the same load shares the numbers.
  LineNormalizer other(modules, true);
  EXPECT_EQ(other.normalize(u"class Baz"), u"CLASS BAZ 2");
  // Once numbering is off, even a name not seen before gets no number.
  normalizer.setModuleNumbering(false);
  EXPECT_EQ(normalizer.normalize(u"module Qux"), u"MODULE QUX");
}

// startFile drops a pending continuation and an open text block, so the next file's first line is
// normalised on its own and upper-cased.
TEST(LineNormalizer, StartFileForgetsContinuationAndTextBlock) {
  ModuleNumbers modules;
  LineNormalizer normalizer(modules, false);
  normalizer.normalize(u"a = _");
  EXPECT_TRUE(normalizer.continuing());
  normalizer.startFile();
  EXPECT_EQ(normalizer.normalize(u"b = 1"), u"B = 1");
  normalizer.normalize(u"TEXTBLOCK t");
  EXPECT_TRUE(normalizer.inTextBlock());
  normalizer.startFile();
  EXPECT_EQ(normalizer.normalize(u"c = 1"), u"C = 1");
}

}  // namespace
}  // namespace vorn
