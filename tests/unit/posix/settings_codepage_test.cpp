// The ANSI rule of the settings file under two code pages: ANSI stays ANSI
// while every character has a form there, otherwise the file becomes UTF-8.
// The host build takes its code page from VORN_CODEPAGE.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "settings/settings.h"
#include "scratch_folder.h"
#include "source/text_file.h"

namespace vorn::settings {
namespace {

class CodePage {
 public:
  explicit CodePage(const char* page) {
    const char* old = std::getenv("VORN_CODEPAGE");
    had_ = old != nullptr;
    if (had_) saved_ = old;
    setenv("VORN_CODEPAGE", page, 1);
  }
  ~CodePage() {
    if (had_) setenv("VORN_CODEPAGE", saved_.c_str(), 1);
    else unsetenv("VORN_CODEPAGE");
  }

 private:
  bool had_ = false;
  std::string saved_;
};

const Text kJapanese = u"\u30B5\u30F3\u30D7\u30EB";  // サンプル
const std::string kJapaneseShiftJis = "\x83\x54\x83\x93\x83\x76\x83\x8B";
const std::string kJapaneseUtf8 = "\xE3\x82\xB5\xE3\x83\xB3\xE3\x83\x97\xE3\x83\xAB";

TEST(SettingsCodePage, JapaneseValueIntoAnsiFileTable) {
  struct Case { const char* page; const char* existing; std::string expected; Encoding reread; };
  const Case cases[] = {
      // Japanese has a form in 932: the file stays ANSI (Shift-JIS bytes).
      {"932", "[SET]\r\nA=x\r\n", "[SET]\r\nA=x\r\nT1=" + kJapaneseShiftJis + "\r\n",
       kEncodingAuto},
      // Not in 1252: the whole file becomes UTF-8 without byte order mark.
      {"1252", "[SET]\r\nA=x\r\n", "[SET]\r\nA=x\r\nT1=" + kJapaneseUtf8 + "\r\n",
       kEncodingUtf8},
      // An existing 1252 character is carried over into UTF-8 correctly.
      {"1252", "[SET]\r\nA=caf\xE9\r\n",
       "[SET]\r\nA=caf\xC3\xA9\r\nT1=" + kJapaneseUtf8 + "\r\n", kEncodingUtf8},
      // A new file follows the same rule.
      {"932", "", "[SET]\r\nT1=" + kJapaneseShiftJis + "\r\n", kEncodingAuto},
      {"1252", "", "[SET]\r\nT1=" + kJapaneseUtf8 + "\r\n", kEncodingUtf8},
  };
  for (const auto& c : cases) {
    CodePage page(c.page);
    test::ScratchFolder folder;
    if (*c.existing) folder.write(u"s.ini", c.existing);
    Text file = folder.file(u"s.ini");
    EXPECT_EQ(writeSetting(file, u"SET", u"T1", kJapanese), SettingsStatus::Ok) << c.page;
    EXPECT_EQ(folder.read(u"s.ini"), c.expected) << c.page << " " << c.existing;
    Lines lines;
    EXPECT_EQ(readTextFile(file, lines).encoding, c.reread) << c.page;
    EXPECT_EQ(readSetting(file, u"SET", u"T1"), kJapanese) << c.page;
  }
}

TEST(SettingsCodePage, JapaneseSectionOrKeyDecidesToo) {
  CodePage page("1252");
  test::ScratchFolder folder;
  folder.write(u"s.ini", "[SET]\r\nA=x\r\n");
  Text file = folder.file(u"s.ini");
  EXPECT_EQ(writeSetting(file, kJapanese, u"k", u"v"), SettingsStatus::Ok);
  EXPECT_EQ(folder.read(u"s.ini"), "[SET]\r\nA=x\r\n[" + kJapaneseUtf8 + "]\r\nk=v\r\n");
}

TEST(SettingsCodePage, ShiftJisFileReadUnder932) {
  CodePage page("932");
  test::ScratchFolder folder;
  folder.write(u"s.ini", "[LUNCHMENU]\r\nT1=" + kJapaneseShiftJis + "\r\n");
  EXPECT_EQ(readSetting(folder.file(u"s.ini"), u"LUNCHMENU", u"T1"), kJapanese);
  EXPECT_EQ(deleteSetting(folder.file(u"s.ini"), u"LUNCHMENU", u"nothing"), SettingsStatus::Ok);
  EXPECT_EQ(writeSetting(folder.file(u"s.ini"), u"LUNCHMENU", u"S1", u"x"), SettingsStatus::Ok);
  EXPECT_EQ(folder.read(u"s.ini"),
            "[LUNCHMENU]\r\nT1=" + kJapaneseShiftJis + "\r\nS1=x\r\n");
}

}  // namespace
}  // namespace vorn::settings
