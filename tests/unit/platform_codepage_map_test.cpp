// The ANSI code pages byte for byte as Windows maps them, so an ANSI file
// read and written back keeps every byte. The host build takes the code page
// from VORN_CODEPAGE; on Windows each table runs when the system has its
// code page (the values are what MultiByteToWideChar and WideCharToMultiByte
// with WC_NO_BEST_FIT_CHARS give there).
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include "code_page_switch.h"
#include "platform/codepage.h"

namespace vorn {
namespace {

// The fixture switches the code page in force for one test. useCodePage reports false when the
// page cannot be used, and TearDown brings back the earlier page afterwards.
class CodePageMap : public ::testing::Test {
 protected:
  // True when the code page is (now) in force.
  bool useCodePage(unsigned page) { return codePage_.use(page); }
  // Google Test calls TearDown after a test fails or is skipped as well, so no test leaves its
  // page behind.
  void TearDown() override { codePage_.restore(); }

 private:
  test::CodePageSwitch codePage_;
};

// All 256 byte values from 0x00 to 0xFF in order, NUL included, which std::string holds like any
// other byte.
std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Each byte becomes two upper-case hex digits and a space, e.g. "\x80A" gives "80 41 ". The buffer
// of 4 fits "80 " and its terminator. Comparing these strings makes a failure show which byte
// moved.
std::string hex(std::string_view bytes) {
  std::string out;
  char buffer[4];
  for (unsigned char b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", b);
    out += buffer;
  }
  return out;
}

// An unavailable page only skips its own loop pass, so the other pages still run. Each byte must
// decode to exactly one unit, none of them U+FFFD, and encode back to the same byte.
TEST_F(CodePageMap, EverySingleBytePageKeepsEveryByte) {
  for (unsigned page : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
    if (!useCodePage(page)) continue;
    const std::string bytes = allBytes();
    Text text = platform::decodeAnsi(bytes);
    ASSERT_EQ(text.size(), 256u) << page;
    EXPECT_EQ(text.find(u'\uFFFD'), Text::npos) << page;
    Bytes back;
    EXPECT_TRUE(platform::encodeAnsi(text, back)) << page;
    EXPECT_EQ(hex(back), hex(bytes)) << page;
  }
}

// The gap bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D decode to the control unit of the same value and
// encode back to that byte. 0x80 and 0x9F map elsewhere.
TEST_F(CodePageMap, Page1252ReadsItsGapsAsControlCharacters) {
  if (!useCodePage(1252)) GTEST_SKIP() << "not a code page 1252 system";
  struct Case {
    const char* bytes;
    char16_t unit;
  };
  for (const Case& c : {Case{"\x80", u'\u20AC'}, Case{"\x81", u'\u0081'}, Case{"\x8D", u'\u008D'},
                        Case{"\x8F", u'\u008F'}, Case{"\x90", u'\u0090'}, Case{"\x9D", u'\u009D'},
                        Case{"\x9F", u'\u0178'}, Case{"\xA0", u'\u00A0'}, Case{"\xFF", u'\u00FF'}}) {
    EXPECT_EQ(platform::decodeAnsi(c.bytes), Text(1, c.unit)) << hex(c.bytes);
    Bytes back;
    EXPECT_TRUE(platform::encodeAnsi(Text(1, c.unit), back)) << hex(c.bytes);
    EXPECT_EQ(back, c.bytes);
  }
  Bytes out;
  // A character the page cannot write makes encodeAnsi return false, but the output still holds
  // "?" in its place after the "a".
  EXPECT_FALSE(platform::encodeAnsi(u"a\u3042", out));
  EXPECT_EQ(out, "a?");
}

TEST_F(CodePageMap, Page932ReadsWhatIconvLeavesUndefinedAsWindowsDoes) {
  if (!useCodePage(932)) GTEST_SKIP() << "not a code page 932 system";
  struct Case {
    std::string bytes;
    Text text;
  };
  // When a lead byte has a trail that makes no pair (0x20, 0x7F, 0x0A), both bytes become one
  // U+30FB. A NUL trail is the exception: it stays as its own unit. A lead byte at the end becomes
  // U+30FB alone. "\x81\x0A" "b" is split into two literals because "\x0Ab" would read as a single
  // hex escape.
  const Case cases[] = {
      {"\x80", u"\u0080"},          {"\xA0", u"\uF8F0"},
      {"\xFD", u"\uF8F1"},          {"\xFE", u"\uF8F2"},
      {"\xFF", u"\uF8F3"},          {"\xA1", u"\uFF61"},
      {"\x82\xA0", u"\u3042"},      {"\xF0\x40", u"\uE000"},  // user-defined rows
      {"\xF9\xFC", u"\uE757"},      {"\x87\x40", u"\u2460"},  // NEC row 13
      {"\xED\x40", u"\u7E8A"},      {"\xFA\x40", u"\u2170"},  // NEC-selected IBM, IBM
      {"\x81\x20", u"\u30FB"},      {"\x81\x7F", u"\u30FB"},  // no such pair
      {"a\x81", u"a\u30FB"},        {std::string("\x81\0b", 3), Text(u"\u30FB\0b", 3)},
      {"\x81\x0A" "b", u"\u30FBb"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::decodeAnsi(c.bytes), c.text) << hex(c.bytes);
}

// A null bytes entry expects encodeAnsi to return false and write "?". This includes the lone
// surrogate 0xD800.
TEST_F(CodePageMap, Page932WritesOnlyExactForms) {
  if (!useCodePage(932)) GTEST_SKIP() << "not a code page 932 system";
  struct Case {
    char16_t unit;
    const char* bytes;  // null: no exact form, written as "?"
  };
  const Case cases[] = {
      {u'\u0080', "\x80"},     {u'\uF8F0', "\xA0"},     {u'\uF8F1', "\xFD"},
      {u'\uF8F3', "\xFF"},     {u'\uE000', "\xF0\x40"}, {u'\uE757', "\xF9\xFC"},
      {u'\u2252', "\x81\xE0"}, {u'\uFFE2', "\x81\xCA"}, {u'\u2170', "\xFA\x40"},
      {u'\u7E8A', "\xFA\x5C"}, {u'\u2160', "\x87\x54"}, {u'\u30FB', "\x81\x45"},
      {u'\u005C', "\x5C"},     {u'\u007E', "\x7E"},
      // Best-fit forms: Windows refuses them rather than change the character.
      {u'\u00A5', nullptr},    {u'\u00A2', nullptr},    {u'\u00A3', nullptr},
      {u'\u00AC', nullptr},    {u'\u2014', nullptr},    {u'\u2016', nullptr},
      {u'\u203E', nullptr},    {u'\u2212', nullptr},    {u'\u301C', nullptr},
      {u'\u00A6', nullptr},    {char16_t(0xD800), nullptr},
  };
  for (const Case& c : cases) {
    Bytes out;
    // The expected return value is simply whether the case has an exact form.
    EXPECT_EQ(platform::encodeAnsi(Text(1, c.unit), out), c.bytes != nullptr) << int(c.unit);
    EXPECT_EQ(out, c.bytes ? c.bytes : "?") << int(c.unit);
  }
}

// The input is every byte that is not a lead byte (0x81-0x9F, 0xE0-0xFC), followed by every pair
// in rows 0xF0-0xF9 with trails 0x40-0xFC except 0x7F. That is 10 x 188 = 1880 pairs. Decoding
// must produce no U+30FB, and encoding must give the same bytes back.
TEST_F(CodePageMap, Page932KeepsItsSingleBytesAndUserDefinedRows) {
  if (!useCodePage(932)) GTEST_SKIP() << "not a code page 932 system";
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    if (!((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))) bytes += static_cast<char>(b);
  for (int lead = 0xF0; lead <= 0xF9; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (trail != 0x7F) bytes += {static_cast<char>(lead), static_cast<char>(trail)};
  Text text = platform::decodeAnsi(bytes);
  EXPECT_EQ(text.find(u'\u30FB'), Text::npos);
  Bytes back;
  EXPECT_TRUE(platform::encodeAnsi(text, back));
  // EXPECT_TRUE is used rather than EXPECT_EQ so that a failure prints "differs" instead of
  // thousands of bytes.
  EXPECT_TRUE(back == bytes) << "differs";
}

}  // namespace
}  // namespace vorn
