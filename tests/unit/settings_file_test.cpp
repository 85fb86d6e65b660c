// The settings operations on real files: encodings kept, relative names, and
// files that are missing, binary, huge or cannot be read or written.
#include <gtest/gtest.h>
#include "settings/settings.h"
#include "scratch_folder.h"
#include "source/text_file.h"

namespace vorn::settings {
namespace {

using test::ScratchFolder;

const Text kJapanese = u"\u30B5\u30F3\u30D7\u30EB";  // サンプル

// Reads the file only to learn the encoding readTextFile detects; the lines are discarded.
Encoding encodingOf(TextView path) {
  Lines lines;
  return readTextFile(path, lines).encoding;
}

TEST(SettingsFile, MissingFileReadsEmptyAndWriteCreatesAnsi) {
  ScratchFolder folder;
  Text file = folder.file(u"VORN.INI");
  // Starts at Unreadable, so the Ok below must come from the call.
  SettingsStatus status = SettingsStatus::Unreadable;
  EXPECT_EQ(readSetting(file, u"SET", u"Position", &status), u"");
  EXPECT_EQ(status, SettingsStatus::Ok);
  EXPECT_EQ(writeSetting(file, u"SET", u"Position", u"10,20"), SettingsStatus::Ok);
  // The new file gets a section header and CRLF line ends, and lookup afterwards ignores case in
  // both section and key.
  EXPECT_EQ(folder.read(u"VORN.INI"), "[SET]\r\nPosition=10,20\r\n");
  EXPECT_EQ(readSetting(file, u"set", u"POSITION"), u"10,20");
}

TEST(SettingsFile, DeletingInAMissingFileCreatesNothing) {
  ScratchFolder folder;
  Text file = folder.file(u"none.ini");
  EXPECT_EQ(deleteSetting(file, u"SET", u"k"), SettingsStatus::Ok);
  EXPECT_EQ(deleteSection(file, u"SET"), SettingsStatus::Ok);
  EXPECT_FALSE(platform::fileExists(file));
}

TEST(SettingsFile, DeleteSettingAndSection) {
  ScratchFolder folder;
  folder.write(u"a.ini", "[A]\r\nk=1\r\nj=2\r\n\r\n[B]\r\nk=3\r\n");
  Text file = folder.file(u"a.ini");
  EXPECT_EQ(deleteSetting(file, u"a", u"K"), SettingsStatus::Ok);
  EXPECT_EQ(folder.read(u"a.ini"), "[A]\r\nj=2\r\n\r\n[B]\r\nk=3\r\n");
  EXPECT_EQ(deleteSection(file, u"A"), SettingsStatus::Ok);
  // Removing section A drops its header and entries but keeps the blank line that stood before
  // [B].
  EXPECT_EQ(folder.read(u"a.ini"), "\r\n[B]\r\nk=3\r\n");
  EXPECT_EQ(readSetting(file, u"B", u"k"), u"3");
}

// Each encoding a settings file can come in is kept when a setting is
// written, also when the value is Japanese.
TEST(SettingsFile, EncodingIsKeptTable) {
  // prefix is a C string, so the comparison uses it only up to its first zero byte; for UTF-16
  // that is the two BOM bytes and "[". The UTF-16 bytes get an explicit length of 16 because they
  // contain zero bytes.
  struct Case { const char* name; std::string bytes; Encoding encoding; const char* prefix; };
  const Case cases[] = {
      {"ANSI", "[SET]\r\nA=plain\r\n", kEncodingAuto, "[SET]"},
      {"UTF-8", "[SET]\r\nA=\xC3\xA9\r\n", kEncodingUtf8, "[SET]"},
      {"UTF-8 BOM", "\xEF\xBB\xBF[SET]\r\nA=plain\r\n", kEncodingUtf8Bom, "\xEF\xBB\xBF[SET]"},
      {"UTF-16", std::string("\xFF\xFE[\0S\0E\0T\0]\0\r\0\n\0", 16), kEncodingUtf16,
       "\xFF\xFE[\0"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.write(u"s.ini", c.bytes);
    Text file = folder.file(u"s.ini");
    EXPECT_EQ(writeSetting(file, u"SET", u"B", u"new"), SettingsStatus::Ok) << c.name;
    EXPECT_EQ(encodingOf(file), c.encoding) << c.name;
    // rfind at position 0 succeeds only when the file still begins with the prefix, so the
    // encoding marker stays first.
    EXPECT_EQ(folder.read(u"s.ini").rfind(c.prefix, 0), 0u) << c.name;
    if (c.encoding == kEncodingAuto) continue;  // code pages: posix/settings_codepage_test
    EXPECT_EQ(writeSetting(file, u"SET", u"C", kJapanese), SettingsStatus::Ok) << c.name;
    EXPECT_EQ(encodingOf(file), c.encoding) << c.name;
    EXPECT_EQ(readSetting(file, u"SET", u"C"), kJapanese) << c.name;
    EXPECT_EQ(readSetting(file, u"SET", u"B"), u"new") << c.name;
  }
}

// Written with a bare name and read back through ".\\"; both resolve against the current folder
// set just above.
TEST(SettingsFile, RelativeNameResolvesAgainstCurrentFolder) {
  ScratchFolder folder;
  test::CurrentFolderGuard guard;
  ASSERT_TRUE(platform::setCurrentDirectory(folder.path()));
  EXPECT_EQ(writeSetting(u"rel.ini", u"S", u"k", u"v"), SettingsStatus::Ok);
  EXPECT_EQ(folder.read(u"rel.ini"), "[S]\r\nk=v\r\n");
  EXPECT_EQ(readSetting(u".\\rel.ini", u"S", u"k"), u"v");
}

TEST(SettingsFile, TextThatWouldBreakTheFileIsRefused) {
  ScratchFolder folder;
  folder.write(u"s.ini", "[SET]\r\nk=v\r\n");
  Text file = folder.file(u"s.ini");
  // A value with line breaks and a key containing "=" are refused with InvalidText, and the file
  // stays byte for byte as it was.
  EXPECT_EQ(writeSetting(file, u"SET", u"k", u"a\r\n[SET]\r\nk=evil"), SettingsStatus::InvalidText);
  EXPECT_EQ(writeSetting(file, u"SET", u"x=y", u"v"), SettingsStatus::InvalidText);
  EXPECT_EQ(folder.read(u"s.ini"), "[SET]\r\nk=v\r\n");
}

TEST(SettingsFile, BinaryFileIsNeverRewritten) {
  ScratchFolder folder;
  std::string binary;
  // 37 is odd, so i * 37 modulo 256 takes every byte value, zero included, in each run of 256.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37) & 0xFF));
  binary += "\r\n[SET]\r\nk=v\r\n";
  folder.write(u"bin.ini", binary);
  Text file = folder.file(u"bin.ini");
  EXPECT_EQ(readSetting(file, u"SET", u"k"), u"v");  // reading does no harm
  // Writing and deleting a section are refused with NotText and the bytes stay unchanged, even
  // though reading found the value.
  EXPECT_EQ(writeSetting(file, u"SET", u"k", u"w"), SettingsStatus::NotText);
  EXPECT_EQ(deleteSection(file, u"SET"), SettingsStatus::NotText);
  EXPECT_EQ(folder.read(u"bin.ini"), binary);
}

TEST(SettingsFile, HugeFileIsReadAndWritten) {
  ScratchFolder folder;
  std::string text = "[SET]\r\n";
  // Appended until the text passes 30 × 1024 × 1024 = 31457280 bytes, before the last section is
  // added.
  const std::string filler = "Key0123456789=abcdefghijklmnopqrstuvwxyz0123456789\r\n";
  while (text.size() < 30u * 1024 * 1024) text += filler;
  text += "[LAST]\r\nEnd=yes\r\n";
  folder.write(u"huge.ini", text);
  Text file = folder.file(u"huge.ini");
  EXPECT_EQ(readSetting(file, u"LAST", u"End"), u"yes");
  EXPECT_EQ(writeSetting(file, u"LAST", u"More", u"1"), SettingsStatus::Ok);
  EXPECT_EQ(readSetting(file, u"LAST", u"More"), u"1");
  // "More=1" plus CRLF is 8 bytes, added after End=yes in the last section, with nothing else
  // changing size.
  EXPECT_EQ(folder.read(u"huge.ini").size(), text.size() + 8);
}

// A folder where the file should be: unreadable and unwritable on every
// system, so both paths end (after their retries) with empty values and an
// untouched folder.
TEST(SettingsFile, FolderInPlaceOfTheFile) {
  ScratchFolder folder;
  Text file = folder.file(u"dir.ini");
  ASSERT_TRUE(platform::createDirectories(file));
  // Starts at Ok, so Unreadable must be set by the read.
  SettingsStatus status = SettingsStatus::Ok;
  EXPECT_EQ(readSetting(file, u"SET", u"k", &status), u"");
  EXPECT_EQ(status, SettingsStatus::Unreadable);
  // Any failing status is accepted for writing over a folder; the folder itself must survive.
  EXPECT_NE(writeSetting(file, u"SET", u"k", u"v"), SettingsStatus::Ok);
  EXPECT_TRUE(platform::directoryExists(file));
}

TEST(SettingsFile, MissingFolderCannotBeWritten) {
  ScratchFolder folder;
  Text file = folder.file(u"no\\such\\folder\\s.ini");
  EXPECT_EQ(readSetting(file, u"SET", u"k"), u"");
  // Writing creates none of the missing folders and fails with Unwritable.
  EXPECT_EQ(writeSetting(file, u"SET", u"k", u"v"), SettingsStatus::Unwritable);
}

// Each value goes through encodeSettingValue, writeSetting, readSetting and decodeSettingValue and
// must come back unchanged. This includes carriage returns, quotes, percent signs, an empty string
// and a NUL.
TEST(SettingsFile, EncodedValuesRoundTripTable) {
  ScratchFolder folder;
  Text file = folder.file(u"s.ini");
  const Text values[] = {
      u"C:\\s\\test.vrn\ra\rb c\r-r3",  // a command-line specification
      u"  edge blanks  ",
      u"100% \"quoted\" %0D literal",
      u"\"",
      u"",
      u"a\r\n[SET]\r\nStayOnTop=1",
      u"nul\0inside"_t,
  };
  for (const auto& value : values) {
    ASSERT_EQ(writeSetting(file, u"SET", u"SetFile", encodeSettingValue(value)), SettingsStatus::Ok)
        << toUtf8(value);
    EXPECT_EQ(decodeSettingValue(readSetting(file, u"SET", u"SetFile")), value) << toUtf8(value);
  }
  // The value holding a section header and StayOnTop line was stored encoded, so no such key
  // appeared in the file.
  EXPECT_EQ(readSetting(file, u"SET", u"StayOnTop"), u"");  // nothing leaked out
}

// Commas and blanks separate fields, and blanks around them are dropped. Commas mark empty fields
// at either end or between, and a blank-only value gives no fields.
TEST(SettingsFields, SplitTable) {
  struct Case { const char16_t* value; std::vector<Text> fields; };
  const Case cases[] = {
      {u"10,20", {u"10", u"20"}},
      {u" 10 , 20 ", {u"10", u"20"}},
      {u"10 20", {u"10", u"20"}},
      {u"10\t,\t20", {u"10", u"20"}},
      {u"1,,2", {u"1", u"", u"2"}},
      {u",2", {u"", u"2"}},
      {u"1,", {u"1", u""}},
      {u"", {}},
      {u"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitSettingFields(c.value), c.fields) << toUtf8(c.value);
}

// Accepts an optional sign and digits only, within int range. 2147483648 is one over the maximum
// and fails, and a leading blank or a decimal point fails too.
TEST(SettingsFields, IntegerTable) {
  struct Case { const char16_t* field; bool ok; int value; };
  // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
  const Case cases[] = {
      {u"0", true, 0},          {u"42", true, 42},       {u"-7", true, -7},
      {u"+7", true, 7},         {u"2147483647", true, 2147483647},
      {u"-2147483648", true, -2147483647 - 1},
      {u"2147483648", false, 0}, {u"99999999999999999999", false, 0},
      {u"", false, 0},          {u"-", false, 0},        {u"1x", false, 0},
      {u" 1", false, 0},        {u"1.5", false, 0},      {u"$10", false, 0},
  };
  for (const auto& c : cases) {
    int value = 0;
    EXPECT_EQ(parseSettingInteger(c.field, value), c.ok) << toUtf8(c.field);
    // The value is checked only on success; what it holds after a failure is not asserted.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << toUtf8(c.field);
    }
  }
}

}  // namespace
}  // namespace vorn::settings
