// The shared text-file reader and writer: detection, line splitting and
// every encoding code, in memory and through real files.
#include <gtest/gtest.h>
#include "scratch_folder.h"
#include "source/text_file.h"

namespace vorn {
namespace {

using test::ScratchFolder;

// ASCII-only ANSI text here, so the cases hold under any code page; the code
// pages themselves are tested in posix/settings_codepage_test.cpp.
TEST(TextFileDecode, DetectionAndSplittingTable) {
  // Bytes are a std::string with an explicit length so embedded zero bytes survive.
  struct Case { const char* name; std::string bytes; Encoding encoding; Lines lines; };
  // CR LF, LF and CR each end a line, and LF then CR counts as two breaks. A final break adds no
  // empty line. Pure ASCII reports kEncodingAuto, valid UTF-8 with other bytes reports
  // kEncodingUtf8, and a byte order mark is reported and stripped. In the UTF-16 row the
  // little-endian pair 0x42 0x30 is U+3042.
  const Case cases[] = {
      {"empty", "", kEncodingAuto, {}},
      {"CR LF", "a\r\nb\r\n", kEncodingAuto, {u"a", u"b"}},
      {"LF", "a\nb\n", kEncodingAuto, {u"a", u"b"}},
      {"CR", "a\rb\r", kEncodingAuto, {u"a", u"b"}},
      {"mixed", "a\r\nb\nc\rd", kEncodingAuto, {u"a", u"b", u"c", u"d"}},
      {"no final break", "a\r\nb", kEncodingAuto, {u"a", u"b"}},
      {"blank lines kept", "a\r\n\r\n\r\nb\r\n", kEncodingAuto, {u"a", u"", u"", u"b"}},
      {"LF CR is two breaks", "a\n\rb", kEncodingAuto, {u"a", u"", u"b"}},
      {"only a break", "\r\n", kEncodingAuto, {u""}},
      {"UTF-8", "\xC3\xA9\r\nx", kEncodingUtf8, {u"\u00E9", u"x"}},
      {"UTF-8 three bytes", "\xE3\x81\x82", kEncodingUtf8, {u"\u3042"}},
      {"UTF-8 BOM", "\xEF\xBB\xBFplain\r\n", kEncodingUtf8Bom, {u"plain"}},
      {"UTF-8 BOM only", "\xEF\xBB\xBF", kEncodingUtf8Bom, {}},
      {"UTF-16", std::string("\xFF\xFE" "a\0\r\0\n\0" "B\x30", 10), kEncodingUtf16,
       {u"a", u"\u3042"}},
      {"UTF-16 BOM only", "\xFF\xFE", kEncodingUtf16, {}},
      // Lone surrogates survive as raw code units.
      {"UTF-16 lone surrogate", std::string("\xFF\xFE\x00\xD8", 4), kEncodingUtf16,
       {Text(1, char16_t(0xD800))}},
  };
  for (const auto& c : cases) {
    Lines lines;
    EXPECT_EQ(decodeText(c.bytes, lines), c.encoding) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(TextFileDecode, InvalidUtf8FallsBackToAnsi) {
  const char* cases[] = {
      "abc\xC3",            // truncated sequence
      "\xC0\xAF",           // overlong
      "\xED\xA0\x80",       // surrogate
      "ok \xC3\xA9 then \xFF",  // valid at first, invalid later
  };
  // Any invalid sequence, even after valid ones, sends the whole input back to kEncodingAuto.
  for (const char* bytes : cases) {
    Lines lines;
    EXPECT_EQ(decodeText(bytes, lines), kEncodingAuto) << bytes;
  }
}

TEST(TextFileEncode, EveryCodeTable) {
  const Lines lines = {u"a", u"b"};
  struct Case { Encoding encoding; bool finalBreak; std::string bytes; };
  // For ASCII lines ANSI, Auto and UTF-8 give the same bytes. UTF-16 is written little-endian
  // after FF FE at two bytes per unit: 2 + 6 * 2 = 14 bytes with the final break, 10 without it.
  const Case cases[] = {
      {kEncodingAnsi, true, "a\r\nb\r\n"},
      {kEncodingAuto, true, "a\r\nb\r\n"},
      {kEncodingUtf8, true, "a\r\nb\r\n"},
      {kEncodingUtf8Bom, true, "\xEF\xBB\xBF" "a\r\nb\r\n"},
      {kEncodingUtf16, true, std::string("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14)},
      {kEncodingUtf16, false, std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10)},
      {kEncodingUtf8, false, "a\r\nb"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(encodeText(lines, c.encoding, c.finalBreak), c.bytes)
        << c.encoding << " final " << c.finalBreak;
}

TEST(TextFileEncode, AutoChoosesUtf8OnlyWhenAnsiLoses) {
  Encoding used = kEncodingAuto;
  // used reports the code Auto settled on: ANSI when ANSI can hold the text.
  encodeText({u"plain"}, kEncodingAuto, true, &used);
  EXPECT_EQ(used, kEncodingAnsi);
  // No ANSI code page has both Hangul and Cyrillic.
  EXPECT_EQ(encodeText({u"\uD55C\u0416"}, kEncodingAuto, true, &used),
            "\xED\x95\x9C\xD0\x96\r\n");
  EXPECT_EQ(used, kEncodingUtf8);
}

TEST(TextFile, RoundTripThroughFilesForEveryCode) {
  ScratchFolder folder;
  const Lines ascii = {u"first", u"", u"last"};
  const Lines wide = {u"\u00E9\u3042", u"", u"\U0001F600"};
  struct Case { Encoding write; const Lines* lines; Encoding read; };
  // The read side reports what detection sees. ASCII written as ANSI or Auto reads back as
  // kEncodingAuto, and UTF-8 without a byte order mark is recognised because the wide lines hold
  // non-ASCII.
  const Case cases[] = {
      {kEncodingAnsi, &ascii, kEncodingAuto},
      {kEncodingAuto, &ascii, kEncodingAuto},
      {kEncodingAuto, &wide, kEncodingUtf8},  // not ANSI anywhere: becomes UTF-8
      {kEncodingUtf8, &wide, kEncodingUtf8},
      {kEncodingUtf8Bom, &ascii, kEncodingUtf8Bom},
      {kEncodingUtf8Bom, &wide, kEncodingUtf8Bom},
      {kEncodingUtf16, &ascii, kEncodingUtf16},
      {kEncodingUtf16, &wide, kEncodingUtf16},
  };
  for (const auto& c : cases) {
    // Every case writes the same file, so each write must replace what the previous case left.
    Text file = folder.file(u"round.txt");
    ASSERT_FALSE(writeTextFile(file, *c.lines, c.write).failed) << c.write;
    Lines back;
    TextFileStatus status = readTextFile(file, back);
    EXPECT_FALSE(status.failed) << c.write;
    EXPECT_EQ(status.encoding, c.read) << c.write;
    EXPECT_EQ(back, *c.lines) << c.write;  // no extra empty line at the end
  }
}

TEST(TextFile, MissingFileFailsAtOnce) {
  ScratchFolder folder;
  Lines lines = {u"stale"};
  // lines starts non-empty so the test sees the reader clear it even on failure.
  TextFileStatus status = readTextFile(folder.file(u"missing.txt"), lines);
  EXPECT_TRUE(status.failed);
  EXPECT_EQ(status.error.kind, platform::FileFailure::NotFound);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vorn
