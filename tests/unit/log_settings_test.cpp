// Setting numbers and the clamps of the log and STOP window settings.
#include <gtest/gtest.h>
#include "ui/log_settings.h"

namespace vorn::ui {
namespace {

struct NumberCase {
  const char16_t* text;
  int expected;
};

class SettingNumberTest : public ::testing::TestWithParam<NumberCase> {};

// settingNumber yields kNotANumber for any text it cannot take as a whole number.
TEST_P(SettingNumberTest, Converts) { EXPECT_EQ(settingNumber(GetParam().text), GetParam().expected); }

// Spaces around the value and a sign are allowed. Decimals are cut toward zero, so "-3.9" gives
// -3. "$" reads hexadecimal, and "$FFFFFFFF" comes back as -1. Trailing characters, a lone "$" or
// "-", and decimal values too large give kNotANumber.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingNumberTest,
    ::testing::Values(NumberCase{u"12", 12}, NumberCase{u" -5 ", -5}, NumberCase{u"+7", 7},
                      NumberCase{u"3.9", 3}, NumberCase{u"-3.9", -3}, NumberCase{u"$10", 16},
                      NumberCase{u"$ff", 255}, NumberCase{u"$FFFFFFFF", -1},
                      NumberCase{u"abc", kNotANumber}, NumberCase{u"", kNotANumber},
                      NumberCase{u"12x", kNotANumber}, NumberCase{u"$", kNotANumber},
                      NumberCase{u"99999999999", kNotANumber}, NumberCase{u"-", kNotANumber}));

struct LinesCase {
  const char16_t* stored;
  int expected;
};

class LogLinesSettingTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LogLinesSettingTest, Clamps) { EXPECT_EQ(logLinesSetting(GetParam().stored), GetParam().expected); }

// Zero, negative or unreadable values all select 2000 lines. Values above 100000 are cut to
// 100000, and any value in between is kept.
INSTANTIATE_TEST_SUITE_P(Values, LogLinesSettingTest,
                         ::testing::Values(LinesCase{u"0", 2000}, LinesCase{u"-5", 2000},
                                           LinesCase{u"abc", 2000}, LinesCase{u"", 2000},
                                           LinesCase{u"250000", 100000}, LinesCase{u"100", 100},
                                           LinesCase{u"1", 1}));

struct SizeCase {
  const char16_t* stored;
  int width, height;
};

class StopSizeSettingTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StopSizeSettingTest, Clamps) {
  WindowSize size = stopSizeSetting(GetParam().stored);
  EXPECT_EQ(size.width, GetParam().width);
  EXPECT_EQ(size.height, GetParam().height);
}

// The default is 80 by 40. Width is capped at 400 and height at 200, and a comma or a space
// separates the two. A lone number sets only the width, and the height stays 40.
INSTANTIATE_TEST_SUITE_P(Values, StopSizeSettingTest,
                         ::testing::Values(SizeCase{u"150,60", 150, 60}, SizeCase{u"", 80, 40},
                                           SizeCase{u"1000 1000", 400, 200},
                                           SizeCase{u"x,y", 80, 40}, SizeCase{u"90", 90, 40}));

// The name is the text before the comma and the size is the number after it. An unreadable or
// missing size gives 0, but an empty name gives no font at all.
TEST(LogFontSetting, NameAndSize) {
  auto font = logFontSetting(u"Courier New,12");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name, u"Courier New");
  EXPECT_EQ(font->size, 12);
  EXPECT_EQ(logFontSetting(u"Arial")->size, 0);
  EXPECT_EQ(logFontSetting(u"Arial,abc")->size, 0);
  EXPECT_FALSE(logFontSetting(u""));
  EXPECT_FALSE(logFontSetting(u",10"));
}

// The first comma-separated field must be exactly "1", so "10" and an empty text both fail.
TEST(FirstFieldIsOne, OnlyOne) {
  EXPECT_TRUE(firstFieldIsOne(u"1"));
  EXPECT_TRUE(firstFieldIsOne(u"1,0"));
  EXPECT_FALSE(firstFieldIsOne(u"0,1"));
  EXPECT_FALSE(firstFieldIsOne(u""));
  EXPECT_FALSE(firstFieldIsOne(u"10"));
}

}  // namespace
}  // namespace vorn::ui
