// UTF-8/UTF-16 conversion and the blank and case helpers.
#include <gtest/gtest.h>
#include "platform/text.h"

namespace vorn {
namespace {

TEST(Utf8, ValidityTable) {
  struct Case { const char* bytes; bool valid; bool multi; } cases[] = {
      {"plain", true, false},
      {"\xC3\xA9", true, true},            // é
      {"\xE3\x81\x82", true, true},        // あ
      {"\xF0\x9F\x98\x80", true, true},    // emoji, four bytes
      {"\xC0\xAF", false, false},          // overlong
      {"\xED\xA0\x80", false, false},      // surrogate
      {"\xF4\x90\x80\x80", false, false},  // above U+10FFFF
      {"\xE3\x81", false, false},          // truncated
      {"\x82\xA0", false, false},          // Shift-JIS bytes
  };
  for (const auto& c : cases) {
    bool multi = false;
    EXPECT_EQ(isValidUtf8(c.bytes, &multi), c.valid) << c.bytes;
    if (c.valid) EXPECT_EQ(multi, c.multi) << c.bytes;
  }
}

TEST(Utf8, RoundTripKeepsSurrogatePairs) {
  Text text = u"a\u00E9\u3042\U0001F600";
  EXPECT_EQ(fromUtf8(toUtf8(text)), text);
  EXPECT_EQ(toUtf8(u"\xD800"), "\xEF\xBF\xBD");  // a lone surrogate cannot be UTF-8
}

TEST(TextHelpers, TrimAndFold) {
  EXPECT_EQ(trim(u" \t a b \x01"), u"a b");
  EXPECT_EQ(trim(u"\u3000a\u3000"), u"\u3000a\u3000");
  EXPECT_EQ(trim(u"\u3000a\u3000", true), u"a");
  EXPECT_EQ(asciiUpper(u"abc\u00e9"), u"ABC\u00e9");
  EXPECT_TRUE(equalsIgnoreAsciiCase(u"Set", u"sET"));
}

}  // namespace
}  // namespace vorn
