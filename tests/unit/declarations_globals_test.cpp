// CONST, PUBLIC, module-level DIM and HASHTBL, and text blocks in the
// declaration pass.
#include <gtest/gtest.h>

#include "declarations_support.h"
#include "values/array_data.h"
#include "values/hash_table.h"

namespace vorn::compiler::test {
namespace {

// If the value is not numeric, the failure is recorded and 0 is returned, so the calling check
// fails too.
double numberOf(const Value& v) {
  double d = 0;
  EXPECT_TRUE(toNumber(v, d));
  return d;
}

// The "=" inside the string literal does not split the CONST. Repeating "CONST A = 2" with the
// same value is allowed. The CONST line is emptied in the program because its value is already
// stored.
TEST(DeclarationGlobals, ConstantsAreEvaluatedDuringTheCompile) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({u"CONST A = 2", u"CONST B = A + 3", u"CONST S = \"x=1\" + \"y\"",
                                        u"CONST A = 2", u"CONST H = HASH_SORT"}));
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  EXPECT_EQ(numberOf(f.constant(u"B")), 5);
  EXPECT_EQ(f.constant(u"S").textPayload(), u"x=1y");
  EXPECT_EQ(numberOf(f.constant(u"H")), 8192);
  EXPECT_EQ(r.program.statements[1], u"");
}

struct MarkerCase {
  const char* label;
  Lines body;
  const char16_t* marker;
};

class DeclarationGlobalMarkers : public testing::TestWithParam<MarkerCase> {};

// firstError gives the text of the first marker, so each case checks only the first problem in its
// body.
TEST_P(DeclarationGlobalMarkers, BecomeTheDeclarationsMarker) {
  DeclarationFixture f;
  EXPECT_EQ(narrow(f.firstError(mainBody(GetParam().body))), narrow(GetParam().marker)) << GetParam().label;
}

// Both "public over const" and "const over public" fail. "public too many values" fails because
// A[1] holds two elements and three values are given.
INSTANTIATE_TEST_SUITE_P(
    All, DeclarationGlobalMarkers,
    testing::Values(
        MarkerCase{"const without =", {u"CONST A"}, u"SyntaxError-1"},
        MarkerCase{"const without value", {u"CONST A ="}, u"SyntaxError-1"},
        MarkerCase{"const without name", {u"CONST = 1"}, u"SyntaxError-1"},
        MarkerCase{"const redefined", {u"CONST A = 1", u"CONST A = \"1\""}, u"It is multiplex definition: A"},
        MarkerCase{"const reserved", {u"CONST TRUE = 1"}, u"Is a reserved word: TRUE"},
        MarkerCase{"const predefined", {u"CONST CLICK = 1"}, u"Is a reserved word: CLICK"},
        MarkerCase{"const of a later const", {u"CONST A = B", u"CONST B = 1"}, u"It isn't defined: B"},
        MarkerCase{"const calling a function", {u"CONST A = F(1)"}, u"It cannot be called in a declaration: F"},
        MarkerCase{"public calling a function", {u"PUBLIC A = G()"}, u"It cannot be called in a declaration: G"},
        MarkerCase{"const over public", {u"PUBLIC A", u"CONST A = 1"}, u"It has already been defined: A"},
        MarkerCase{"public without value", {u"PUBLIC A ="}, u"SyntaxError-7"},
        MarkerCase{"public bad name", {u"PUBLIC A-B"}, u"variable name which is not right: A-B"},
        MarkerCase{"public bad bound", {u"PUBLIC A[UNKNOWN]"}, u"Index of the array is wrong:A[UNKNOWN]"},
        MarkerCase{"public too many values", {u"PUBLIC A[1] = 1, 2, 3"}, u"It exceeded array"},
        MarkerCase{"public over const", {u"CONST A = 1", u"PUBLIC A"}, u"It has already been defined: A"},
        MarkerCase{"public other bounds", {u"PUBLIC A[2]", u"PUBLIC A[3]"}, u"It has already been defined: A"},
        MarkerCase{"optpublic", {u"OPTION OPTPUBLIC", u"PUBLIC A", u"PUBLIC A"}, u"It has already been defined: A"},
        MarkerCase{"hashtbl bad name", {u"PUBLIC HASHTBL H[1]"}, u"SyntaxError-37"},
        MarkerCase{"hashtbl bad option", {u"PUBLIC HASHTBL H = 3"}, u"3: Specified is wrong"},
        MarkerCase{"textblock bad name", {u"TEXTBLOCK A=B", u"ENDTEXTBLOCK"}, u"SyntaxError-31"},
        MarkerCase{"textblock reserved", {u"TEXTBLOCK NULL", u"ENDTEXTBLOCK"}, u"Is a reserved word: NULL"},
        MarkerCase{"endtextblock alone", {u"ENDTEXTBLOCK"}, u"It doesn't pair with \"TEXTBLOCK\""}),
    [](const testing::TestParamInfo<MarkerCase>& info) {
      // Labels are turned into valid GoogleTest names by replacing every character that is not a
      // letter or digit with '_'.
      std::string name = info.param.label;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Bounds are inclusive, so D[2] has 3 elements. In M[][1] the inner bound gives 2 columns, so 3
// values need ceil(3 / 2) = 2 rows, and the upper bound is 1. For T[3] = 7, the trailing comma
// leaves element 1 empty.
TEST(DeclarationGlobals, PublicItemsAndArraysWithInitialValues) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({u"PUBLIC A = 1, B = \"x,y\"", u"PUBLIC ARR[] = 1, 2, 3", u"PUBLIC C, D[2]",
                                        u"PUBLIC M[][1] = 1, 2, 3", u"PUBLIC T[3] = 7,", u"PUBLIC A = 5"}));
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  EXPECT_EQ(numberOf(f.global(u"A")), 5);  // an identical re-declaration assigns again
  EXPECT_EQ(f.global(u"B").textPayload(), u"x,y");
  EXPECT_TRUE(f.hasGlobal(u"C"));
  auto locked = f.globals.lock();
  const Variable& arr = locked.frame().variable(locked.frame().findVariable(u"ARR"));
  ASSERT_TRUE(arr.isArray);
  ASSERT_EQ(arr.array().size(), 3u);
  EXPECT_EQ(numberOf(arr.array().at(2)), 3);
  const Variable& m = locked.frame().variable(locked.frame().findVariable(u"M"));
  EXPECT_EQ(m.array().dimension(0).upper(), 1);  // ceil(3 / 2) - 1
  const Variable& t = locked.frame().variable(locked.frame().findVariable(u"T"));
  EXPECT_EQ(numberOf(t.array().at(0)), 7);
  EXPECT_TRUE(t.array().at(1).isEmpty());
  EXPECT_EQ(locked.frame().variable(locked.frame().findVariable(u"D")).array().size(), 3u);
  EXPECT_FALSE(locked.privateVariables()[locked.frame().findVariable(u"D")]);
}

// DIM and HASHTBL in the main body or inside a function are left for the run. At module level they
// are created during the compile, under the qualified name, and marked private. PUBLIC and PUBLIC
// HASHTBL are not private. HASH_CASECARE sets case-sensitive keys.
TEST(DeclarationGlobals, ModuleDimAndHashtblArePrivateAndQualified) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({u"DIM LOCAL = 1", u"HASHTBL LH"},
                                       {u"MODULE M 1", u"DIM X = 3", u"PUBLIC Y", u"HASHTBL H = HASH_CASECARE",
                                        u"PUBLIC HASHTBL P", u"PROCEDURE Q()", u"DIM Z", u"FEND", u"ENDMODULE"}));
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  auto locked = f.globals.lock();
  Frame& frame = locked.frame();
  EXPECT_LT(frame.findVariable(u"LOCAL"), 0);  // run-time DIM in the main body
  EXPECT_LT(frame.findHashTable(u"LH"), 0);
  EXPECT_LT(frame.findVariable(u"M.Z"), 0);  // run-time DIM inside a function
  ASSERT_GE(frame.findVariable(u"M.X"), 0);
  EXPECT_TRUE(locked.privateVariables()[frame.findVariable(u"M.X")]);
  EXPECT_FALSE(locked.privateVariables()[frame.findVariable(u"M.Y")]);
  ASSERT_GE(frame.findHashTable(u"M.H"), 0);
  EXPECT_TRUE(locked.privateHashTables()[frame.findHashTable(u"M.H")]);
  EXPECT_TRUE(frame.hashTable(frame.findHashTable(u"M.H")).caseCare());
  EXPECT_FALSE(locked.privateHashTables()[frame.findHashTable(u"M.P")]);
  // Run-time declarations stay in the program without their keyword.
  EXPECT_EQ(r.program.statements[1], u"LOCAL = 1");  // left for the run
  EXPECT_EQ(r.program.statements[2], u"LH");
}

// Block lines are joined with CRLF, keeping leading spaces, quotes and empty lines. A TEXTBLOCK
// without a name stores nothing, so only two names exist and the module's block becomes "M.U".
// Every line from 1 to 8 is emptied.
TEST(DeclarationGlobals, TextBlocksKeepTheirLinesOrDiscardThem) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({u"TEXTBLOCK T", u"  first \"line\"", u"", u"last", u"ENDTEXTBLOCK",
                                        u"TEXTBLOCK", u"a comment", u"ENDTEXTBLOCK", u"PRINT T"},
                                       {u"MODULE M 1", u"TEXTBLOCK U", u"x", u"ENDTEXTBLOCK", u"ENDMODULE"}));
  EXPECT_FALSE(firstMarker(r.program, Language::English));
  ASSERT_EQ(f.globals.textBlockNames().size(), 2);
  EXPECT_EQ(f.globals.textBlocks()[0], u"  first \"line\"\r\n\r\nlast");
  EXPECT_EQ(f.globals.textBlockNames().nameAt(1), u"M.U");
  EXPECT_EQ(f.globals.textBlocks()[1], u"x");
  for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(r.program.statements[i], u"") << i;
  EXPECT_EQ(r.program.statements[9], u"T");  // PRINT, classified
}

// ENDTEXTBLOCK followed by text gets a different error from a lone ENDTEXTBLOCK that has no
// TEXTBLOCK to close.
TEST(DeclarationGlobals, TextBlockEndWithTextIsMarked) {
  DeclarationFixture f;
  CompileResult r = f.compile(mainBody({u"ENDTEXTBLOCK X"}));
  EXPECT_EQ(narrow(firstMarker(r.program, Language::English)->message), "SyntaxError-30");
}

}  // namespace
}  // namespace vorn::compiler::test
