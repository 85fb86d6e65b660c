// Conversions between kinds: number, text, truth, index.
#include <gtest/gtest.h>
#include <cmath>
#include "values/convert.h"
#include "values/number_text.h"

namespace vorn {
namespace {

// The empty value is 0, and booleanWord keeps -1. The currency payload is scaled by 10000 (125000
// gives 12.5). "$10" is read as hexadecimal, padding spaces are ignored, and "inf" is refused. n
// starts at -1 and is checked only on success.
TEST(Convert, ToNumberTable) {
  struct Case { Value value; bool ok; double number; } cases[] = {
      {Value(), true, 0},
      {Value::boolean(true), true, 1},
      {Value::boolean(false), true, 0},
      {Value::booleanWord(-1), true, -1},
      {Value::smallInt(-3), true, -3},
      {Value::dword(4000000000u), true, 4000000000.0},
      {Value::int64(-7), true, -7},
      {Value::currencyScaled(125000), true, 12.5},
      {Value::single(0.5f), true, 0.5},
      {Value::date(45000.25), true, 45000.25},
      {Value::text(u" 12.5 "), true, 12.5},
      {Value::text(u"$10"), true, 16},
      {Value::text(u"1E5"), true, 100000},
      {Value::bytes("42"), true, 42},
      {Value::text(u""), false, 0},
      {Value::text(u"abc"), false, 0},
      {Value::text(u"inf"), false, 0},
      {Value::null(), false, 0},
      {Value::nothing(), false, 0},
      {Value::errorCode(5), false, 0},
      {makeList({}), false, 0},
  };
  for (const auto& c : cases) {
    double n = -1;
    EXPECT_EQ(toNumber(c.value, n), c.ok) << c.value.code();
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.value.code();
    }
  }
}

// -0.0 prints "0" and 1e15 prints "1E15". The single 0.1f prints "0.1", not its widened double
// digits. Currency -5 is -5/10000. Both boolean kinds print "True".
TEST(Convert, ToTextTable) {
  struct Case { Value value; bool ok; const char16_t* text; } cases[] = {
      {Value(), true, u""},
      {Value::boolean(true), true, u"True"},
      {Value::booleanWord(-1), true, u"True"},
      {Value::boolean(false), true, u"False"},
      {Value::number(1e15), true, u"1E15"},
      {Value::number(-0.0), true, u"0"},
      {Value::number(0.1), true, u"0.1"},
      {Value::single(0.1f), true, u"0.1"},
      {Value::integer(-2147483647 - 1), true, u"-2147483648"},
      {Value::int64(INT64_MAX), true, u"9223372036854775807"},
      {Value::byte(200), true, u"200"},
      {Value::currencyScaled(-5), true, u"-0.0005"},
      {Value::text(u"x"), true, u"x"},
      {Value::text(u"y", Kind::OleStr), true, u"y"},
      {Value::bytes("abc"), true, u"abc"},
      {Value::null(), false, u""},
      {Value::errorCode(0), false, u""},
      {Value::nothing(), false, u""},
      {makeList({}), false, u""},
  };
  for (const auto& c : cases) {
    Text t;
    EXPECT_EQ(toText(c.value, t), c.ok) << c.value.code();
    if (c.ok) {
      EXPECT_EQ(t, c.text) << c.value.code();
    }
  }
}

// A text source is passed through with the same payload address; other kinds get a newly formatted
// text.
TEST(Convert, TextValueSharesTexts) {
  Value s = Value::text(u"abc");
  Value t;
  ASSERT_TRUE(toTextValue(s, t));
  EXPECT_EQ(t.payloadAddress(), s.payloadAddress());
  ASSERT_TRUE(toTextValue(Value::number(2.5), t));
  EXPECT_EQ(t.textPayload(), u"2.5");
}

// Text counts through its number, so "0" is false and "2" is true, while "yes" fails. t starts
// opposite to the expected value, so a missed write shows.
TEST(Convert, TruthTable) {
  struct Case { Value value; bool ok; bool truth; } cases[] = {
      {Value(), true, false},
      {Value::number(0), true, false},
      {Value::number(-0.0), true, false},
      {Value::number(0.5), true, true},
      {Value::boolean(true), true, true},
      {Value::booleanWord(-1), true, true},
      {Value::text(u"0"), true, false},
      {Value::text(u"2"), true, true},
      {Value::text(u"yes"), false, false},
      {Value::null(), false, false},
  };
  for (const auto& c : cases) {
    bool t = !c.truth;
    EXPECT_EQ(toTruth(c.value, t), c.ok) << c.value.code();
    if (c.ok) {
      EXPECT_EQ(t, c.truth) << c.value.code();
    }
  }
}

// Numbers truncate toward zero (2.9 gives 2, -2.9 gives -2), and blank text is 0. NaN, 1e300,
// booleans and both ends of ±2^63 are refused, while 1e15 passes.
TEST(Convert, IndexTable) {
  struct Case { Value value; bool ok; int64_t index; } cases[] = {
      {Value::number(2.9), true, 2},
      {Value::number(-2.9), true, -2},
      {Value::text(u""), true, 0},
      {Value::text(u"  "), true, 0},
      {Value::text(u"3"), true, 3},
      {Value::text(u"3.7"), true, 3},
      {Value::text(u"x"), false, 0},
      {Value::integer(7), true, 7},
      {Value(), true, 0},
      {Value::number(1e300), false, 0},
      {Value::number(std::nan("")), false, 0},
      {Value::null(), false, 0},
      {Value::boolean(true), false, 0},                // "True" is no index
      {Value::number(2.9999999999999996), true, 3},    // written as "3"
      {Value::number(1e15), true, 1000000000000000},
      {Value::number(-9223372036854775808.0), false, 0},  // "-9.22337203685478E18" is beyond
      {Value::number(9223372036854775808.0), false, 0},
  };
  for (const auto& c : cases) {
    int64_t i = -99;
    EXPECT_EQ(toIndex(c.value, i), c.ok) << c.value.code();
    if (c.ok) {
      EXPECT_EQ(i, c.index) << c.value.code();
    }
  }
}

// Byte payloads come back raw, including 0xFF. Numbers come back as their text, so 1.5 gives
// "1.5".
TEST(Convert, ByteStrings) {
  Bytes out;
  ASSERT_TRUE(toByteString(Value::bytes("raw\xff"), out));
  EXPECT_EQ(out, "raw\xff");
  ASSERT_TRUE(toByteString(Value::number(1.5), out));
  EXPECT_EQ(out, "1.5");
  EXPECT_FALSE(toByteString(Value::null(), out));
}

// The message names the source kind first, then the target kind.
TEST(Convert, MessageNamesBothKinds) {
  EXPECT_EQ(conversionMessage(Value::text(u"x"), Kind::Double),
            u"Could not convert variant of type (String) into type (Double)");
}

}  // namespace
}  // namespace vorn
