// The reader's output layout for the main file, worked on unsaved text.
#include <gtest/gtest.h>
#include "platform/language.h"
#include "platform/codepage.h"
#include "source/script_reader.h"

namespace vorn {
namespace {

// Each case gives the script lines as typed and the exact lines expected in the same vector after
// load, because the reader rewrites them in place.
struct LayoutCase {
  const char* name;
  Lines script;
  Lines expected;
};

// Main code is wrapped in PROCEDURE __MAIN__() and closed with FEND just before the first
// declaration. Lines taken up by a continuation stay as empty entries, so later lines keep their
// positions. For example, "x = 1", "function f(a, _", "b)", "fend" gives "X = 1", then FEND, then
// an empty entry, then "FUNCTION F(A, B)". Modules and classes get their numbers in order of
// appearance.
const LayoutCase kLayouts[] = {
    {"no declarations: FEND after the last line",
     {u"a = 1", u"print a"},
     {u"PROCEDURE __MAIN__()", u"A = 1", u"PRINT A", u"FEND"}},
    {"empty script", {}, {u"PROCEDURE __MAIN__()", u"FEND"}},
    {"first line a FUNCTION: FEND right after the header",
     {u"function f()", u"result = 1", u"fend"},
     {u"PROCEDURE __MAIN__()", u"FEND", u"FUNCTION F()", u"RESULT = 1", u"FEND"}},
    {"FEND before the first line of a continued declaration",
     {u"x = 1", u"function f(a, _", u"b)", u"fend"},
     {u"PROCEDURE __MAIN__()", u"X = 1", u"FEND", u"", u"FUNCTION F(A, B)", u"FEND"}},
    {"declaration words inside a text block do not count",
     {u"textblock t", u"function x", u"endtextblock", u"procedure p()", u"fend"},
     {u"PROCEDURE __MAIN__()", u"TEXTBLOCK T", u"function x", u"ENDTEXTBLOCK", u"FEND",
      u"PROCEDURE P()", u"FEND"}},
    {"modules are numbered in the walk",
     {u"x = 1", u"module m", u"endmodule", u"class c", u"endclass"},
     {u"PROCEDURE __MAIN__()", u"X = 1", u"FEND", u"MODULE M 0", u"ENDMODULE",
      u"CLASS C 1", u"ENDCLASS"}},
    {"a continuation left open at the end of the file ends there",
     {u"print 1 + _", u"2 _"},
     {u"PROCEDURE __MAIN__()", u"", u"PRINT 1 + 2", u"FEND"}},
    {"a continuation left open after the last function",
     {u"function f()", u"fend", u"x = _", u"// gone?"},
     {u"PROCEDURE __MAIN__()", u"FEND", u"FUNCTION F()", u"FEND", u"X =", u""}},
    {"comment and continued lines keep their entries",
     {u"// head", u"a = _", u"1", u"procedure p() // c"},
     {u"PROCEDURE __MAIN__()", u"", u"", u"A = 1", u"FEND", u"PROCEDURE P()"}},
};

// An empty file name makes load work on the given lines rather than on a file. A fresh reader for
// each case keeps the module numbering case starting from 0.
TEST(ReaderLayout, Table) {
  for (const auto& c : kLayouts) {
    TReadVrnFile reader;
    Lines lines = c.script;
    reader.load(lines, u"");
    EXPECT_EQ(reader.errorText(), u"") << c.name;
    EXPECT_EQ(lines, c.expected) << c.name;
  }
}

TEST(ReaderLayout, FendBeforeAnyDeclarationIsAnError) {
  // The expected message depends on whether the UI is set to Japanese.
  const Text expected = japaneseUi() ? u"FEND文の位置がおかしい"
                                                     : u"Position of the FEND sentence is strange";
  // A FEND after main code with no declaration before it counts as misplaced, and so does a FEND
  // on the very first line.
  for (Lines script : {Lines{u"x = 1", u"fend"}, Lines{u"FEND", u"function f()", u"fend"}}) {
    TReadVrnFile reader;
    reader.load(script, u"");
    EXPECT_EQ(reader.errorText(), expected);
  }
}

// load answers whether the text differs from the last one loaded under the same name, so identical
// unsaved text reports no change. forgetLoadedFiles drops what was remembered, so the same text
// then counts as changed again.
TEST(ReaderLayout, UnsavedTextCountsAsChangedOnlyWhenItDiffers) {
  TReadVrnFile reader;
  Lines first = {u"a = 1"};
  EXPECT_TRUE(reader.load(first, u""));
  Lines same = {u"a = 1"};
  EXPECT_FALSE(reader.load(same, u""));
  Lines other = {u"a = 2"};
  EXPECT_TRUE(reader.load(other, u""));
  Lines again = {u"a = 2"};
  reader.forgetLoadedFiles();
  EXPECT_TRUE(reader.load(again, u""));
}

}  // namespace
}  // namespace vorn
