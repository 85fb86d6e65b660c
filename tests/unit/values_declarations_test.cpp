// Declarations against the engine-wide tables, and array parameters.
#include <gtest/gtest.h>
#include "values/declarations.h"
#include "values/declare.h"
#include "values/messages.h"
#include "values/sub_array.h"

namespace vorn {
namespace {

Value n(double d) { return Value::number(d); }

// Only CLICK counts as predefined, which is why it shows as reserved in the table below.
const PredefinedCheck kPredefined = [](TextView name) { return name == u"CLICK"; };

// A non-empty result means the name is reserved. The check is case-sensitive ("true" passes), and
// G_TIME passes although G_TIME_WW and G_TIME_ZZ2 are reserved.
TEST(Declarations, ReservedWordTable) {
  struct Case { const char16_t* name; bool reserved; } cases[] = {
      {u"TRUE", true}, {u"RESULT", true}, {u"G_TIME_ZZ2", true}, {u"G_TIME_WW", true},
      {u"CLICK", true}, {u"COM_ERR_FLG", true}, {u"MOD", true}, {u"X", false},
      {u"G_TIME", false}, {u"true", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!checkReservedWord(c.name, kPredefined).empty(), c.reserved) << toUtf8(c.name);
  EXPECT_EQ(messageText(Message::ReservedWord, false, u"TRUE"), u"Is a reserved word: TRUE");
}

// A repeat is accepted only with the same kind and value, so text "1" differs from number 1. A
// predefined name is refused, and only one constant is stored.
TEST(Declarations, ConstantsMayRepeatOnlyIdentically) {
  GlobalStore globals;
  EXPECT_EQ(defineConstant(globals, u"C", n(1), kPredefined), u"");
  EXPECT_EQ(defineConstant(globals, u"C", n(1), kPredefined), u"");
  EXPECT_EQ(defineConstant(globals, u"C", Value::text(u"1"), kPredefined).empty(), false);
  EXPECT_EQ(defineConstant(globals, u"C", n(2), kPredefined).empty(), false);
  EXPECT_EQ(defineConstant(globals, u"CLICK", n(2), kPredefined).empty(), false);
  EXPECT_EQ(globals.constantValues().size(), 1u);
}

// Variables, text blocks and hash tables share one set of names: a constant cannot take any of
// them, a text block cannot repeat, and a variable cannot take a text block's name.
TEST(Declarations, NamesCannotBeUsedTwiceAcrossTables) {
  GlobalStore globals;
  int32_t slot = -1, position = -1;
  GlobalDeclaration g;
  g.name = u"G";
  ASSERT_EQ(declareGlobalVariable(globals, g, kPredefined, slot), u"");
  ASSERT_EQ(defineTextBlock(globals, u"T", kPredefined), u"");
  ASSERT_EQ(declareGlobalHashTable(globals, u"H", 0, u"", false, position), u"");
  for (TextView name : {u"G", u"T", u"H"}) {
    EXPECT_FALSE(defineConstant(globals, name, n(1), kPredefined).empty()) << toUtf8(name);
  }
  EXPECT_FALSE(defineTextBlock(globals, u"T", kPredefined).empty());
  EXPECT_FALSE(defineTextBlock(globals, u"G", kPredefined).empty());
  GlobalDeclaration t;
  t.name = u"T";
  EXPECT_FALSE(declareGlobalVariable(globals, t, kPredefined, slot).empty());
}

// Each row starts with a fresh store. Redeclaring V passes only with equal bounds and neither flag
// set; changed bounds, array versus scalar, inModule, or optPublic each fail.
TEST(Declarations, GlobalVariableTable) {
  struct Case {
    std::vector<int64_t> first;
    std::vector<int64_t> second;
    bool inModule, optPublic;
    const char16_t* english;
  } cases[] = {
      {{}, {}, false, false, u""},
      {{3}, {3}, false, false, u""},
      {{3}, {4}, false, false, u"It has already been defined: V"},
      {{3}, {}, false, false, u"It has already been defined: V"},
      {{}, {}, false, true, u"It has already been defined: V"},
      {{}, {}, true, false, u"It has already been defined: V"},
  };
  for (const auto& c : cases) {
    GlobalStore globals;
    int32_t slot = -1;
    GlobalDeclaration d;
    d.name = u"V";
    d.bounds = c.first;
    ASSERT_EQ(declareGlobalVariable(globals, d, kPredefined, slot), u"");
    d.bounds = c.second;
    d.inModule = c.inModule;
    d.optPublic = c.optPublic;
    EXPECT_EQ(declareGlobalVariable(globals, d, kPredefined, slot), c.english);
  }
}

// The bad-bounds message quotes item, not name. Failed declarations add no variable. A dotted name
// declared with isDim succeeds and marks its slot private.
TEST(Declarations, GlobalVariableFailures) {
  GlobalStore globals;
  int32_t slot = -1;
  std::vector<int64_t> bad = {-2};
  GlobalDeclaration d;
  d.name = u"A";
  d.item = u"A[-2]";
  d.bounds = bad;
  EXPECT_EQ(declareGlobalVariable(globals, d, kPredefined, slot), u"Index of the array is wrong:A[-2]");
  GlobalDeclaration name;
  name.name = u"A-B";
  EXPECT_EQ(declareGlobalVariable(globals, name, kPredefined, slot), u"variable name which is not right: A-B");
  EXPECT_EQ(globals.lock().frame().variableCount(), 0);
  GlobalDeclaration dim;
  dim.name = u"M.P";
  dim.isDim = true;
  ASSERT_EQ(declareGlobalVariable(globals, dim, kPredefined, slot), u"");
  EXPECT_TRUE(globals.lock().privateVariables()[slot]);
}

TEST(Declarations, HashTableOptions) {
  Frame frame;
  int32_t position = -1;
  // The option flags set case-sensitivity and key sorting on the table.
  EXPECT_EQ(declareHashTable(frame, u"H", kHashCaseCare | kHashSort, u"", position), u"");
  EXPECT_TRUE(frame.hashTable(position).caseCare());
  EXPECT_TRUE(frame.hashTable(position).sortKeys());
  frame.hashTable(position).put(u"k", n(1));
  // Redeclaring with no flags empties the table but keeps the first declaration's options.
  EXPECT_EQ(declareHashTable(frame, u"H", 0, u"", position), u"");  // cleared, options kept
  EXPECT_EQ(frame.hashTable(position).size(), 0u);
  EXPECT_TRUE(frame.hashTable(position).caseCare());
  // This failure quotes the given text in front of its message and adds no table.
  EXPECT_EQ(declareHashTable(frame, u"G", 1, u"1", position), u"1: Specified is wrong");
  EXPECT_EQ(frame.findHashTable(u"G"), -1);
}

// Kind is compared along with content, so number 1 differs from integer 1. Text comparison is
// case-sensitive, and two Empty values are equal.
TEST(Declarations, EqualValues) {
  EXPECT_TRUE(sameValue(n(1), n(1)));
  EXPECT_FALSE(sameValue(n(1), Value::integer(1)));
  EXPECT_TRUE(sameValue(Value::text(u"a"), Value::text(u"a")));
  EXPECT_FALSE(sameValue(Value::text(u"a"), Value::text(u"A")));
  EXPECT_TRUE(sameValue(Value(), Value()));
}

// A 3 x 4 array A with A[i][j] = 10 i + j.
Variable grid() {
  Frame frame;
  int32_t slot = -1;
  EXPECT_TRUE(declareVariable(frame, intern(u"A"), std::vector<int64_t>{2, 3}, &slot).isOk());
  Variable v = frame.variable(slot);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) v.arrayForWrite().at(i * 4 + j) = n(10 * i + j);
  return v;
}

// No leading indices pass the whole array shared. A write through p copies it, leaving a at 0,
// until copySubArrayBack stores p's data into a.
TEST(SubArray, WholeArrayIsSharedUntilWritten) {
  Variable a = grid();
  Variable p;
  ASSERT_TRUE(copySubArrayIn(a, u"A", {}, p).isOk());
  EXPECT_EQ(&p.array(), &a.array());
  p.arrayForWrite().at(0) = n(-1);
  EXPECT_EQ(a.array().at(0).realPayload(), 0);
  ASSERT_TRUE(copySubArrayBack(a, {}, p).isOk());
  EXPECT_EQ(a.array().at(0).realPayload(), -1);
}

// Leading index 1 picks row 1 as a 4-element array. Its element 3 maps back to flat 1*4+3 = 7, and
// row 2 (flat 8) stays 20.
TEST(SubArray, RowInAndBack) {
  Variable a = grid();
  Variable p;
  const int64_t row[] = {1};
  ASSERT_TRUE(copySubArrayIn(a, u"A", row, p).isOk());
  ASSERT_EQ(p.array().dimensionCount(), 1);
  ASSERT_EQ(p.array().size(), 4u);
  EXPECT_EQ(p.array().at(3).realPayload(), 13);
  p.arrayForWrite().at(3) = n(99);
  ASSERT_TRUE(copySubArrayBack(a, row, p).isOk());
  EXPECT_EQ(a.array().at(7).realPayload(), 99);
  EXPECT_EQ(a.array().at(8).realPayload(), 20);

  std::vector<int64_t> bigger = {5};
  Frame frame;
  int32_t slot = frame.addVariable(intern(u"P"));
  frame.variable(slot) = p;
  // Redeclared to bound 5, P has 6 elements, and a row of another size cannot be copied back.
  ASSERT_TRUE(declareVariable(frame, intern(u"P"), bigger).isOk());
  EXPECT_EQ(copySubArrayBack(a, row, frame.variable(slot)).message(),
            u"Size cannot change by argument of multidimensional array");
}

// Copying the whole array back adopts p's new one-dimensional shape of 2 elements.
TEST(SubArray, ResizedWholeArrayTakesTheNewShape) {
  Variable a = grid();
  Variable p;
  ASSERT_TRUE(copySubArrayIn(a, u"A", {}, p).isOk());
  p.arrayForWrite().reshape({{0, 2}});
  ASSERT_TRUE(copySubArrayBack(a, {}, p).isOk());
  EXPECT_EQ(a.array().dimensionCount(), 1);
  EXPECT_EQ(a.array().size(), 2u);
}

// Rows run 0 to 2, so 3 and -1 exceed them. Two leading indices use up both dimensions and leave
// no sub-array.
TEST(SubArray, FailuresTable) {
  Variable a = grid();
  struct Case { std::vector<int64_t> leading; const char16_t* message; } cases[] = {
      {{3}, u"It exceeded array: A"},
      {{-1}, u"It exceeded array: A"},
      {{0, 0}, u"Does not match the number of dimensions: A"},
  };
  for (const auto& c : cases) {
    Variable p;
    EXPECT_EQ(copySubArrayIn(a, u"A", c.leading, p).message(), c.message);
  }
}

}  // namespace
}  // namespace vorn
