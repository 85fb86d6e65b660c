// Arrays in frames: declaration, bounds, resizing, element access through
// indices, held arrays and result arrays.
#include <gtest/gtest.h>
#include "values/declare.h"
#include "values/messages.h"

namespace vorn {
namespace {

// Shorthand for a number Value, used for indices and element values.
Value n(double d) { return Value::number(d); }

// A frame with one declared array NAME[bounds...].
struct ArrayFrame {
  Frame frame;
  Symbol name;
  int32_t slot = -1;
  // Declares the array in a fresh frame and records its slot. A failed declaration is reported,
  // but construction goes on.
  ArrayFrame(const char16_t* text, std::vector<int64_t> bounds) : name(intern(text)) {
    Status s = declareVariable(frame, name, bounds, &slot);
    EXPECT_TRUE(s.isOk()) << toUtf8(s.message());
  }
  Variable& var() { return frame.variable(slot); }
  // The symbol's name is passed so that failures can name the array, as in "It exceeded array: A".
  Status read(std::vector<Value> at, Value& out) { return readElement(var(), symbolName(name), at, out); }
  Status write(std::vector<Value> at, const Value& v) { return writeElement(var(), symbolName(name), at, v); }
};

Text english(Message id, TextView subject = {}) { return messageText(id, false, subject); }

// Bound 3 gives elements 0 through 3, so size is 4 and both ends can be written.
TEST(Arrays, DeclaredBoundsAreInclusive) {
  ArrayFrame a(u"A", {3});
  EXPECT_EQ(a.var().array().size(), 4u);
  Value out;
  for (double i : {0, 3}) {
    ASSERT_TRUE(a.write({n(i)}, n(i * 10)).isOk());
    ASSERT_TRUE(a.read({n(i)}, out).isOk());
    EXPECT_EQ(out.realPayload(), i * 10);
  }
}

// Seventeen indices or none do not match the one dimension. Text that is not a number fails its
// conversion to Int64. A second index into element 0, which holds no array, also counts as a
// dimension mismatch.
TEST(Arrays, ReadFailuresTable) {
  ArrayFrame a(u"A", {3});
  std::vector<Value> seventeen(17, n(0));
  struct Case { std::vector<Value> at; Text message; } cases[] = {
      {{n(4)}, u"It exceeded array: A"},
      {{n(-1)}, u"It exceeded array: A"},
      {{}, u"Does not match the number of dimensions: A"},
      {seventeen, u"Does not match the number of dimensions: A"},
      {{Value::text(u"x")}, u"GetValue:Could not convert variant of type (String) into type (Int64)"},
      {{n(0), n(0)}, u"Does not match the number of dimensions: A"},  // element 0 holds no array
  };
  for (const auto& c : cases) {
    // out starts as a number, so finding a Byte afterwards shows that each failed read overwrites
    // its output.
    Value out = n(5);
    Status s = a.read(c.at, out);
    ASSERT_TRUE(s.hasMessage());
    EXPECT_EQ(s.message(), c.message);
    EXPECT_TRUE(out.is(Kind::Byte));  // the failed read's byte 0
  }
}

TEST(Arrays, WriteFailuresChangeNothing) {
  ArrayFrame a(u"A", {1});
  // The second reference makes the array data shared. The equal addresses at the end show that no
  // failed write triggered a copy-on-write.
  Value shared = a.var().value;  // someone else holds the data
  struct Case { std::vector<Value> at; Text message; } cases[] = {
      {{n(2)}, u"It exceeded array: A"},
      {{}, u"Does not match the number of dimensions: A"},
      {{n(0), n(0)}, u"Does not match the number of dimensions: A"},
      {{Value::null()}, u"PutValue:Could not convert variant of type (Null) into type (Int64)"},
  };
  for (const auto& c : cases) {
    Status s = a.write(c.at, n(1));
    EXPECT_EQ(s.message(), c.message);
  }
  EXPECT_EQ(&shared.arrayPayload(), &a.var().array());  // never unshared
}

// "3.7" truncates to index 3 and "" reads as 0. 2.9999999999999996 reads as 3, so it finds the
// element written through "3.7".
TEST(Arrays, IndexTextsAreReadAsNumbers) {
  ArrayFrame a(u"A", {5});
  ASSERT_TRUE(a.write({Value::text(u"3.7")}, n(1)).isOk());
  ASSERT_TRUE(a.write({Value::text(u"")}, n(2)).isOk());
  Value out;
  ASSERT_TRUE(a.read({n(3)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 1);
  ASSERT_TRUE(a.read({n(0)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 2);
  ASSERT_TRUE(a.read({n(2.9999999999999996)}, out).isOk());  // written "3"
  EXPECT_EQ(out.realPayload(), 1);
}

// Bounds {2, 3} give 3 rows of 4, so 12 elements. [1][2] is flat 1*4+2 = 6. Row 3 or column 4
// exceeds the bounds, and a single index mismatches the two dimensions.
TEST(Arrays, MultiDimensionalRowMajor) {
  ArrayFrame a(u"M", {2, 3});
  ASSERT_EQ(a.var().array().size(), 12u);
  ASSERT_TRUE(a.write({n(1), n(2)}, n(12)).isOk());
  EXPECT_EQ(a.var().array().at(1 * 4 + 2).realPayload(), 12);
  Value out;
  EXPECT_EQ(a.read({n(1)}, out).message(), u"Does not match the number of dimensions: M");
  EXPECT_EQ(a.read({n(1), n(4)}, out).message(), u"It exceeded array: M");
  EXPECT_EQ(a.read({n(3), n(0)}, out).message(), u"It exceeded array: M");
}

// Rejected here are -2 (while -1 gives an empty array), 17 dimensions (16 pass below), and element
// counts of (2^20+1)^2, 2^33+1 and 2^25+1. Each failure leaves the frame without a variable. A
// bound given as text is rejected through the Value overload.
TEST(Arrays, BadBoundsTable) {
  struct Case { std::vector<int64_t> bounds; } cases[] = {
      {{-2}}, {std::vector<int64_t>(17, 1)}, {{1 << 20, 1 << 20}}, {{int64_t(1) << 33}}, {{1 << 25}},
  };
  for (const auto& c : cases) {
    Frame frame;
    Status s = declareVariable(frame, intern(u"B"), c.bounds);
    EXPECT_EQ(s.message(), english(Message::BadBounds));
    EXPECT_EQ(frame.variableCount(), 0);
  }
  Frame frame;
  std::vector<Value> textBound = {Value::text(u"x")};
  EXPECT_TRUE(declareVariable(frame, intern(u"B"), std::span<const Value>(textBound)).failed());
  std::vector<int64_t> sixteen(16, 0);
  EXPECT_TRUE(declareVariable(frame, intern(u"B"), sixteen).isOk());
}

// Upper bound -1 gives zero elements, so even index 0 exceeds the array.
TEST(Arrays, EmptyArrayHasNoElements) {
  ArrayFrame a(u"E", {-1});
  EXPECT_EQ(a.var().array().size(), 0u);
  Value out;
  EXPECT_EQ(a.read({n(0)}, out).message(), u"It exceeded array: E");
}

// Growing {3} to {1, 2} gives 2 rows of 3. Old values keep their flat positions: element 3 (value
// 4) becomes [1][0], since 1*3+0 = 3, and [1][2] (flat 5) is new and Empty. Shrinking to {0} keeps
// one element. Empty bounds leave the variable an array.
TEST(Arrays, RedeclarationKeepsFlatPositions) {
  ArrayFrame a(u"R", {3});
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(a.write({n(i)}, n(i + 1)).isOk());
  Value before = a.var().value;  // a copy taken before the resize keeps its shape
  std::vector<int64_t> bigger = {1, 2};
  ASSERT_TRUE(declareVariable(a.frame, a.name, bigger).isOk());
  EXPECT_EQ(a.var().array().size(), 6u);
  Value out;
  ASSERT_TRUE(a.read({n(1), n(0)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 4);  // flat position 3
  ASSERT_TRUE(a.read({n(1), n(2)}, out).isOk());
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(before.arrayPayload().size(), 4u);
  std::vector<int64_t> smaller = {0};
  ASSERT_TRUE(declareVariable(a.frame, a.name, smaller).isOk());
  EXPECT_EQ(a.var().array().size(), 1u);
  // DIM without bounds leaves an existing variable alone.
  ASSERT_TRUE(declareVariable(a.frame, a.name, std::span<const int64_t>()).isOk());
  EXPECT_TRUE(a.var().isArray);
}

// A scalar that is later dimensioned keeps its old value as element 0.
TEST(Arrays, ScalarBecomesElementZeroWhenDimensioned) {
  Frame frame;
  Symbol s = intern(u"S");
  ASSERT_TRUE(declareVariable(frame, s, std::span<const int64_t>()).isOk());
  ASSERT_TRUE(writeElement(frame.variable(0), u"S", {}, n(7)).isOk());
  std::vector<int64_t> bounds = {2};
  ASSERT_TRUE(declareVariable(frame, s, bounds).isOk());
  EXPECT_EQ(frame.variable(0).array().at(0).realPayload(), 7);
}

// Copying the variable shares the array (same address). Writing through the copy unshares it, so
// the original still reads 1.
TEST(Arrays, ArraysInVariablesAreCopiedOnWrite) {
  ArrayFrame a(u"A", {2});
  ASSERT_TRUE(a.write({n(0)}, n(1)).isOk());
  Variable copy = a.var();  // as a parameter or assignment would take it
  EXPECT_EQ(&copy.array(), &a.var().array());
  ASSERT_TRUE(writeElement(copy, u"A", std::vector<Value>{n(0)}, n(2)).isOk());
  Value out;
  ASSERT_TRUE(a.read({n(0)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 1);
}

// A plain variable holding a list can be indexed. Going past the list's end gives the
// conversion-style message instead of the declared-array one, no indices return the whole list,
// and indexing a text value is a dimension mismatch.
TEST(Arrays, ScalarHoldingAnArray) {
  Frame frame;
  int32_t slot = frame.addVariable(intern(u"X"));
  Variable& x = frame.variable(slot);
  x.value = makeList({Value::text(u"a"), Value::text(u"b")});
  Value out;
  ASSERT_TRUE(readElement(x, u"X", std::vector<Value>{n(1)}, out).isOk());
  EXPECT_EQ(out.textPayload(), u"b");
  EXPECT_EQ(readElement(x, u"X", std::vector<Value>{n(5)}, out).message(),
            u"GetValue:Variant or safe array index out of bounds");
  EXPECT_EQ(readElement(x, u"X", std::vector<Value>{n(0), n(0)}, out).message(),
            u"Does not match the number of dimensions: X");
  ASSERT_TRUE(writeElement(x, u"X", std::vector<Value>{n(0)}, n(9)).isOk());
  ASSERT_TRUE(readElement(x, u"X", std::vector<Value>{n(0)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 9);
  ASSERT_TRUE(readElement(x, u"X", {}, out).isOk());
  EXPECT_TRUE(out.isArray());
  Variable text{Value::text(u"abc"), false};
  EXPECT_EQ(readElement(text, u"T", std::vector<Value>{n(0)}, out).message(),
            u"Does not match the number of dimensions: T");
}

TEST(Arrays, DeclaredArrayElementsHoldingLists) {
  // DIM A[1]; A[1] = SPLIT(...) of lists: the first index picks the element,
  // the next ones index the held lists, even when element 0 holds a
  // two-dimensional array.
  ArrayFrame a(u"A", {1});
  // Element 0 holds a 3 x 3 two-dimensional array; element 1 holds the list [10, [20, 21]].
  ASSERT_TRUE(a.write({n(0)}, makeArray({{0, 2}, {0, 2}})).isOk());
  ASSERT_TRUE(a.write({n(1)}, makeList({n(10), makeList({n(20), n(21)})})).isOk());
  Value out;
  ASSERT_TRUE(a.read({n(1), n(0)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 10);
  ASSERT_TRUE(a.read({n(1), n(1), n(1)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 21);
  // One index after the first leaves too few for element 0's two dimensions. A fourth index
  // reaches past the number 21.
  EXPECT_EQ(a.read({n(0), n(1)}, out).message(), u"Does not match the number of dimensions: A");
  EXPECT_EQ(a.read({n(1), n(1), n(1), n(0)}, out).message(), u"Does not match the number of dimensions: A");
  // The first index is checked against the declared bound and gets the array's message. Later
  // indices are checked against the held list and get the list message.
  EXPECT_EQ(a.read({n(2), n(0)}, out).message(), u"It exceeded array: A");
  EXPECT_EQ(a.read({n(1), n(2)}, out).message(), u"GetValue:Variant or safe array index out of bounds");

  // held shares element 1. The nested write copies before changing it, so held still sees 20.
  Value held = a.var().array().at(1);  // shared with the element
  ASSERT_TRUE(a.write({n(1), n(1), n(0)}, n(99)).isOk());
  ASSERT_TRUE(a.read({n(1), n(1), n(0)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 99);
  EXPECT_EQ(held.arrayPayload().at(1).arrayPayload().at(0).realPayload(), 20);
}

// For this name, reads out of range or with too many indices return Empty without failing, but an
// out-of-range write still fails.
TEST(Arrays, ParamStrOutOfRangeReadsEmpty) {
  ArrayFrame p(u"PARAM_STR", {1});
  Value out = n(1);
  ASSERT_TRUE(p.read({n(99)}, out).isOk());
  EXPECT_TRUE(out.isEmpty());
  ASSERT_TRUE(p.read({n(0), n(0)}, out).isOk());
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(p.write({n(99)}, n(1)).message(), u"It exceeded array: PARAM_STR");
}

TEST(Arrays, SequentialInitialValues) {
  ArrayFrame a(u"A", {2});
  // writeSequential fills flat positions in order. Bound 2 gives 3 positions, so position 3 fails
  // with a message that names no array.
  for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(writeSequential(a.var(), i, n(double(i))).isOk());
  EXPECT_EQ(writeSequential(a.var(), 3, n(3)).message(), u"It exceeded array");
}

// Each row holds the product of (later bound + 1), and the first bound is ceil(values / row) - 1.
// For example, 7 values with {2}: a row of 3, ceil 3, first bound 2. Bounds -1 or -2 give a row of
// 0 or -1, which fails.
TEST(Arrays, OmittedFirstBoundTable) {
  struct Case { int64_t values; std::vector<int64_t> later; bool ok; int64_t first; } cases[] = {
      {3, {}, true, 2},       // DIM a[] = 1, 2, 3
      {7, {2}, true, 2},      // DIM a[][2] = 1..7: ceil(7/3) - 1
      {6, {2}, true, 1},
      {1, {1, 1}, true, 0},
      {3, {-1}, false, 0},    // a row of no elements: nothing to divide by
      {3, {-2}, false, 0},
  };
  for (const auto& c : cases) {
    int64_t first = -5;
    EXPECT_EQ(omittedFirstBound(c.values, c.later, first), c.ok);
    if (c.ok) {
      EXPECT_EQ(first, c.first);
    }
  }
}

TEST(Arrays, ResultArraysResetToOneEmptyDimension) {
  Frame frame;
  Symbol name = intern(u"ALL_WIN_ID");
  std::vector<int64_t> bounds = {2, 2};
  ASSERT_TRUE(declareVariable(frame, name, bounds).isOk());
  // Reset replaces the 3 x 3 array with one dimension whose upper bound is -1, so it has no
  // elements.
  resetResultArray(frame, name);
  const Variable& v = frame.variable(frame.findSlot(name));
  ASSERT_EQ(v.array().dimensionCount(), 1);
  EXPECT_EQ(v.array().dimension(0).upper(), -1);
  // Each append returns the new element count and raises the upper bound by one.
  EXPECT_EQ(appendResultArray(frame, name, n(5)), 1);
  EXPECT_EQ(appendResultArray(frame, name, n(6)), 2);
  const Variable& after = frame.variable(frame.findSlot(name));
  EXPECT_EQ(after.array().dimension(0).upper(), 1);
  EXPECT_EQ(after.array().at(1).realPayload(), 6);
  // Appending to a name not declared in this frame still returns 1.
  EXPECT_EQ(appendResultArray(frame, intern(u"GETDIR_FILES"), Value::text(u"a")), 1);
}

TEST(Arrays, MillionElementArray) {
  // Bound 999999 gives 10^6 elements.
  ArrayFrame a(u"BIG", {999999});
  ASSERT_EQ(a.var().array().size(), 1000000u);
  for (int i = 0; i < 1000000; i += 1) ASSERT_TRUE(a.write({n(i)}, n(i)).isOk());
  Value out;
  ASSERT_TRUE(a.read({n(999999)}, out).isOk());
  EXPECT_EQ(out.realPayload(), 999999);
  // 16 bytes a Value and nothing else per element.
  EXPECT_LE(a.var().array().elements().capacity() * sizeof(Value), size_t(32) << 20);
}

}  // namespace
}  // namespace vorn
