// The ANSI rule of the settings file through the system's own conversion:
// under code page 932 a Japanese value keeps an ANSI file ANSI, under 1252
// it turns the file into UTF-8. Runs whichever the system has
// (LANG=ja_JP.UTF-8 makes Wine use 932).
#include <gtest/gtest.h>
#include "settings/settings.h"
#include "platform/codepage.h"
#include "scratch_folder.h"

namespace vorn::settings {
namespace {

const Text kJapanese = u"\u30B5\u30F3\u30D7\u30EB";  // サンプル

TEST(SettingsSystemCodePage, JapaneseValueIntoAnsiFile) {
  std::string stored;
  switch (platform::ansiCodePage()) {
    case 932: stored = "\x83\x54\x83\x93\x83\x76\x83\x8B"; break;
    case 1252: stored = "\xE3\x82\xB5\xE3\x83\xB3\xE3\x83\x97\xE3\x83\xAB"; break;
    default: GTEST_SKIP() << "code page " << platform::ansiCodePage();
  }
  test::ScratchFolder folder;
  folder.write(u"s.ini", "[SET]\r\nA=x\r\n");
  Text file = folder.file(u"s.ini");
  EXPECT_EQ(writeSetting(file, u"SET", u"T1", kJapanese), SettingsStatus::Ok);
  EXPECT_EQ(folder.read(u"s.ini"), "[SET]\r\nA=x\r\nT1=" + stored + "\r\n");
  EXPECT_EQ(readSetting(file, u"SET", u"T1"), kJapanese);
}

}  // namespace
}  // namespace vorn::settings
