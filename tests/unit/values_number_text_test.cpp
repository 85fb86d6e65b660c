// Numbers as text and back: the language's own general form and grammar.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "values/number_text.h"

namespace vorn {
namespace {

// Values are rounded to 15 significant digits and then printed plainly or with an exponent: 1e14
// prints in full but 1e15 prints as 1E15, and 0.0001 stays plain while 1e-5 becomes 1E-5. For
// example, 999999999999999.9 has 16 digits; rounding it to 15 gives 1000000000000000, which then
// prints as 1E15. The same rounding turns 0.1 + 0.2 into 0.3. Negative zero prints as 0, and
// infinities and NaN print as INF, -INF and NAN.
TEST(NumberText, FormatsInGeneralFormWithFifteenDigits) {
  struct Case { double value; const char* text; } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1, "-1"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1e15, "1E15"},
      {-1e15, "-1E15"},
      {999999999999999, "999999999999999"},
      {-999999999999999, "-999999999999999"},
      {999999999999999.9, "1E15"},
      {1.5e-5, "1.5E-5"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1e-5, "1E-5"},
      {-2.5e-7, "-2.5E-7"},
      {123456789012345678.0, "1.23456789012346E17"},
      {1e308, "1E308"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {5e-324, "4.94065645841247E-324"},
      {2147483647, "2147483647"},
      {-2100000000, "-2100000000"},
      {12.5, "12.5"},
      {100, "100"},
      {1e14, "100000000000000"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8(formatNumber(c.value)), c.text) << c.value;
}

// With kSingleDigits the rounding keeps seven significant digits, so 1/3 prints as 0.3333333 and
// 12345678 prints as 1.234568E7.
TEST(NumberText, SingleUsesSevenDigits) {
  EXPECT_EQ(formatNumber(0.1f, kSingleDigits), u"0.1");
  EXPECT_EQ(formatNumber(1.0f / 3, kSingleDigits), u"0.3333333");
  EXPECT_EQ(formatNumber(12345678.0f, kSingleDigits), u"1.234568E7");
  EXPECT_EQ(formatNumber(-0.0f, kSingleDigits), u"0");
}

// formatCurrency reads its argument as the value times 10000: 125000 prints as 12.5 and 1 as
// 0.0001, with trailing zeros dropped. INT64_MIN still prints every digit, with no overflow.
TEST(NumberText, IntegersAndCurrency) {
  EXPECT_EQ(formatInteger(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(formatInteger(42), u"42");
  struct Case { int64_t scaled; const char* text; } cases[] = {
      {0, "0"}, {125000, "12.5"}, {-125000, "-12.5"}, {1, "0.0001"}, {-1, "-0.0001"},
      {10000, "1"}, {INT64_MIN, "-922337203685477.5808"},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8(formatCurrency(c.scaled)), c.text);
}

// The parsed value equals roundToDigits(v), not v itself, because the text keeps only 15 digits;
// 1/3 * 3 rounds to exactly 1.0.
TEST(NumberText, RoundTripsThroughText) {
  for (double v : {0.1, 1.0 / 3, 1e15, 1.5e-5, 123.456, -98765.4321, 1e-300, 6.02214076e23}) {
    double back = 0;
    ASSERT_TRUE(parseNumber(formatNumber(v), back)) << v;
    EXPECT_EQ(back, roundToDigits(v)) << v;
  }
  EXPECT_EQ(roundToDigits(0.1 + 0.2), 0.3);
  EXPECT_EQ(roundToDigits(1.0 / 3 * 3), 1.0);
}

// The strict form (third argument true) differs from the default only where an exponent has no
// sign: 1E5 is numeric but not strict. Hex after $ is accepted up to 16 digits, and a decimal of
// 33 digits is refused unless a period falls within the first 32.
TEST(NumberText, GrammarTable) {
  struct Case { const char16_t* text; bool numeric; bool strict; } cases[] = {
      {u"1", true, true},
      {u"-1.5", true, true},
      {u"+7", true, true},
      {u".5", true, true},
      {u"1.", false, false},
      {u".", false, false},
      {u"-", false, false},
      {u"+", false, false},
      {u"e", false, false},
      {u"E", false, false},
      {u"1E5", true, false},
      {u"1E+5", true, true},
      {u"1e-5", true, true},
      {u"1E", false, false},
      {u"E5", false, false},
      {u"1.5.5", false, false},
      {u"1,5", false, false},
      {u"inf", false, false},
      {u"nan", false, false},
      {u"INF", false, false},
      {u"0x10", false, false},
      {u"0x1p3", false, false},
      {u"$FF", true, true},
      {u"$ff", true, true},
      {u"$", false, false},
      {u"$FFFFFFFFFFFFFFFF", true, true},
      {u"$1FFFFFFFFFFFFFFFF", false, false},  // 17 digits
      {u"$G", false, false},
      {u"", false, false},
      {u"  12  ", true, true},
      {u"1 2", false, false},
      {u"123456789012345678901234567890123", false, false},  // 33 digits, no period
      {u"1234567890123456789012345678901.5", true, true},    // period within the first 32
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isNumericText(c.text), c.numeric) << toUtf8(c.text);
    EXPECT_EQ(isNumericText(c.text, false, true), c.strict) << toUtf8(c.text);
  }
  // When the second argument is true, surrounding spaces that the default form allows make the
  // text non-numeric.
  EXPECT_FALSE(isNumericText(u" 12", true));
}

// $ hex is read as a 64-bit two's-complement integer, so $FFFFFFFFFFFFFFFF gives -1. An underflow
// such as 1e-400 reads as 0, while an overflow, text that cannot be read, and inf all give
// kUnreadableNumber.
TEST(NumberText, Reading) {
  struct Case { const char16_t* text; double value; } cases[] = {
      {u"1E+3", 1000},
      {u"1.5E-3", 0.0015},
      {u"$FF", 255},
      {u"$FFFFFFFFFFFFFFFF", -1},
      {u"$8000000000000000", -9223372036854775808.0},
      {u" -2.5 ", -2.5},
      {u"-.5", -0.5},
      {u"+.5e+3", 500},
      {u"007", 7},
      {u"1e-400", 0},
      {u"x", kUnreadableNumber},
      {u"1e400", kUnreadableNumber},
      {u"inf", kUnreadableNumber},
  };
  for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << toUtf8(c.text);
}

}  // namespace
}  // namespace vorn
