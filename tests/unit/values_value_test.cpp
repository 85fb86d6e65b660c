// Value: size, sharing, copy on write and in-place text growth.
#include <gtest/gtest.h>
#include "values/value.h"

namespace vorn {
namespace {

// The static_assert fails the build, not the run, if Value is anything but 16 bytes.
TEST(Value, IsSixteenBytes) { static_assert(sizeof(Value) == 16); }

TEST(Value, KindsOfFactories) {
  struct Case { Value value; uint16_t code; } cases[] = {
      {Value(), 0}, {Value::null(), 1}, {Value::smallInt(-2), 2}, {Value::integer(3), 3},
      {Value::single(1.5f), 4}, {Value::number(2), 5}, {Value::currencyScaled(1), 6},
      {Value::date(1), 7}, {Value::text(u"x", Kind::OleStr), 8}, {Value::nothing(), 9},
      {Value::errorCode(-1), 10}, {Value::boolean(true), 11}, {Value::sbyte(-1), 16},
      {Value::byte(255), 17}, {Value::word(65535), 18}, {Value::dword(4000000000u), 19},
      {Value::int64(-5), 20}, {Value::bytes("ab"), 256}, {Value::text(u"ab"), 258},
      {makeList({Value::number(1)}), 8204},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.code(), c.code);
  // A dword above the int32 range stays positive in integerPayload instead of wrapping to a
  // negative number.
  EXPECT_EQ(Value::dword(4000000000u).integerPayload(), 4000000000);
  EXPECT_EQ(Value::boolean(true).integerPayload(), 1);
  EXPECT_TRUE(Value::nothing().isNothing());
}

// Capacity is reserved through textForWrite first, so 20 one-character appends fit in the existing
// buffer. Neither the payload box nor its character buffer may move.
TEST(Value, AppendGrowsAnUnsharedTextInPlace) {
  Value s = Value::text(u"a");
  s.textForWrite().reserve(64);
  const void* box = s.payloadAddress();
  const char16_t* buffer = s.textPayload().data();
  for (int i = 0; i < 20; ++i) s.appendText(u"b");
  EXPECT_EQ(s.payloadAddress(), box);
  EXPECT_EQ(s.textPayload().data(), buffer);  // no copy, no reallocation
  EXPECT_EQ(s.textPayload().size(), 21u);
}

// The copy shares the payload until the first append; s then gets its own copy, and each Value is
// sole owner again.
TEST(Value, AppendCopiesASharedTextOnce) {
  Value s = Value::text(u"abc");
  Value t = s;
  EXPECT_EQ(s.payloadAddress(), t.payloadAddress());
  EXPECT_FALSE(s.payloadUnique());
  s.appendText(u"d");
  EXPECT_NE(s.payloadAddress(), t.payloadAddress());
  EXPECT_EQ(s.textPayload(), u"abcd");
  EXPECT_EQ(t.textPayload(), u"abc");
  EXPECT_TRUE(s.payloadUnique());
  EXPECT_TRUE(t.payloadUnique());
}

// Counts how often the buffer moves over 100000 appends. With doubling, about 17 growths reach
// 100000, well under the bound of 40; copying on every step would move the buffer 100000 times.
TEST(Value, AppendInALoopIsLinear) {
  Value s = Value::text(u"");
  size_t reallocations = 0;
  const char16_t* last = nullptr;
  for (int i = 0; i < 100000; ++i) {
    s.appendText(u"a");
    if (s.textPayload().data() != last) ++reallocations, last = s.textPayload().data();
  }
  EXPECT_EQ(s.textPayload().size(), 100000u);
  EXPECT_LT(reallocations, 40u);  // geometric growth, not one copy per step
}

// An empty text is still text but holds no payload box; the first append allocates one.
TEST(Value, EmptyTextNeedsNoBuffer) {
  Value s = Value::text(u"");
  EXPECT_TRUE(s.isText());
  EXPECT_EQ(s.textPayload(), u"");
  EXPECT_EQ(s.payloadAddress(), nullptr);
  s.appendText(u"x");
  EXPECT_EQ(s.textPayload(), u"x");
}

// Facts noted on a text live with the shared payload, so a copy sees them. Any write drops them,
// whether the writer received a new payload or wrote in place. An empty text reports both
// no-marker and no-low-surrogate facts without anything being noted.
TEST(Value, TextFactsAreSharedWithTheTextAndForgottenByAWrite) {
  Value a = Value::text(u"abc");
  EXPECT_FALSE(a.textHas(kTextHasNoMarkers));
  a.noteText(kTextHasNoMarkers);
  Value b = a;  // the same text: what was learned holds for both
  EXPECT_TRUE(b.textHas(kTextHasNoMarkers));
  EXPECT_FALSE(b.textHas(kTextHasNoLowSurrogates));

  b.appendText(u"<#CR>");  // shared: b gets a copy of its own, unnoted
  EXPECT_FALSE(b.textHas(kTextHasNoMarkers));
  EXPECT_TRUE(a.textHas(kTextHasNoMarkers));

  a.appendText(u"<#TAB>");  // unshared: written in place
  EXPECT_FALSE(a.textHas(kTextHasNoMarkers));

  Value empty = Value::text(u"");
  EXPECT_TRUE(empty.textHas(kTextHasNoMarkers));
  EXPECT_TRUE(empty.textHas(kTextHasNoLowSurrogates));
  EXPECT_FALSE(empty.textHas(kTextHasLowSurrogates));
}

// noteTextPartOf passes on only the facts of the form "holds none of": a part of a text with no
// markers has none either. The whole having low surrogates says nothing about the part, so neither
// the positive nor the negative surrogate fact is taken.
TEST(Value, APartTakesOnlyWhatTheWholeHoldsNoneOf) {
  Value whole = Value::text(u"ab\xD83D\xDE00");
  whole.noteText(kTextHasNoMarkers);
  whole.noteText(kTextHasLowSurrogates);
  Value part = Value::text(u"ab");
  part.noteTextPartOf(whole);
  EXPECT_TRUE(part.textHas(kTextHasNoMarkers));
  EXPECT_FALSE(part.textHas(kTextHasLowSurrogates));  // the part may have none
  EXPECT_FALSE(part.textHas(kTextHasNoLowSurrogates));
}

// A fact survives an append only if neither the tail nor the join can break it. "abc<" plus "#CR>"
// forms a marker across the join. "abc\xD83D" plus "\xDE00" completes a surrogate pair, which
// drops no-low-surrogates but keeps no-markers.
TEST(Value, AppendingKeepsTheFactsTheTailCannotBreak) {
  struct Row {
    const char16_t* before;
    const char16_t* tail;
    bool noMarkers, noLowSurrogates;
  };
  const Row rows[] = {
      {u"abc", u"def", true, true},
      {u"abc<", u"#CR>", false, true},  // the marker forms at the join
      {u"abc", u"x<#TAB>", false, true},
      {u"abc\xD83D", u"\xDE00", true, false},  // a pair completed by the tail
      {u"", u"\xD83D\xDE00<#", false, false},
  };
  for (const Row& row : rows) {
    Value v = Value::text(row.before);
    v.noteText(kTextHasNoMarkers);
    v.noteText(kTextHasNoLowSurrogates);
    v.appendText(row.tail);
    // The length of before identifies the failing row.
    EXPECT_EQ(v.textHas(kTextHasNoMarkers), row.noMarkers) << std::u16string(row.before).size();
    EXPECT_EQ(v.textHas(kTextHasNoLowSurrogates), row.noLowSurrogates) << std::u16string(row.before).size();
  }
  Value unknown = Value::text(u"abc");  // nothing was learned: appending teaches nothing
  unknown.appendText(u"def");
  EXPECT_FALSE(unknown.textHas(kTextHasNoMarkers));
}

// b shares a's array until b's first arrayForWrite gives b a copy. After that b is the sole owner,
// so a further write keeps the same address.
TEST(Value, ArraysAreCopiedOnWrite) {
  Value a = makeArray({{0, 3}});
  a.arrayForWrite().at(0) = Value::number(1);
  Value b = a;
  EXPECT_EQ(&a.arrayPayload(), &b.arrayPayload());
  b.arrayForWrite().at(0) = Value::number(2);
  EXPECT_NE(&a.arrayPayload(), &b.arrayPayload());
  EXPECT_EQ(a.arrayPayload().at(0).realPayload(), 1);
  EXPECT_EQ(b.arrayPayload().at(0).realPayload(), 2);
  const ArrayData* own = &b.arrayPayload();
  b.arrayForWrite().at(1) = Value::number(3);
  EXPECT_EQ(&b.arrayPayload(), own);  // unshared now: written in place
}

// Moving leaves b empty, and self-assignment must not release the text. Once the inner copies go
// out of scope, a is the sole owner again.
TEST(Value, CopiesAndMovesCountReferences) {
  Value a = Value::text(u"shared");
  {
    Value b = a;
    Value c = std::move(b);
    EXPECT_TRUE(b.isEmpty());
    Value d;
    d = c;
    d = d;  // self-assignment keeps the text
    EXPECT_EQ(d.textPayload(), u"shared");
    EXPECT_FALSE(a.payloadUnique());
  }
  EXPECT_TRUE(a.payloadUnique());
}

// Counts its live instances through the referenced int, so a test can see exactly when the last
// Value releases the object.
struct CountingObject : ObjectHandle {
  explicit CountingObject(int& alive) : alive(alive) { ++alive; }
  ~CountingObject() override { --alive; }
  int& alive;
};

// Resetting a does not destroy the object while b still holds it; it goes only when b leaves the
// scope.
TEST(Value, ObjectsAreReleasedWithTheirLastValue) {
  int alive = 0;
  {
    Value a = Value::object(new CountingObject(alive));
    Value b = a;
    EXPECT_EQ(alive, 1);
    a = Value();
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

// Upper bounds {2,3} give dimensions of 3 and 4 elements, 12 in all. The flat index is row-major:
// {2,3} gives 2*4+3 = 11, and the single index {1} gives 1*4 = 4, the start of row 1. Too many
// indices or an out-of-range index fail, and so do the listed bad shapes. An upper bound of -1
// gives zero elements.
TEST(ArrayData, ShapesAndFlatIndices) {
  std::vector<Dimension> dims;
  const int64_t ok[] = {2, 3};
  ASSERT_TRUE(ArrayData::shapeFromUpperBounds(ok, dims));
  ArrayData data(Kind::Variant, dims);
  EXPECT_EQ(data.size(), 12u);
  size_t flat = 0;
  const int64_t last[] = {2, 3};
  ASSERT_TRUE(data.flatIndex(last, flat));
  EXPECT_EQ(flat, 11u);
  const int64_t row[] = {1};
  ASSERT_TRUE(data.flatIndex(row, flat));
  EXPECT_EQ(flat, 4u);
  const int64_t outside[] = {3, 0};
  EXPECT_FALSE(data.flatIndex(outside, flat));
  const int64_t tooMany[] = {0, 0, 0};
  EXPECT_FALSE(data.flatIndex(tooMany, flat));

  struct Bad { std::vector<int64_t> upper; } bad[] = {
      {{-2}}, {{}}, {std::vector<int64_t>(17, 0)}, {{100000, 100000}}, {{int64_t(1) << 40}},
      {{65535, 65535, 65535}},
  };
  for (const auto& b : bad) EXPECT_FALSE(ArrayData::shapeFromUpperBounds(b.upper, dims));
  const int64_t empty[] = {-1};
  ASSERT_TRUE(ArrayData::shapeFromUpperBounds(empty, dims));
  EXPECT_EQ(ArrayData(Kind::Variant, dims).size(), 0u);
}

}  // namespace
}  // namespace vorn
