// Defaults written at an interactive start, and the sample launch-menu entry.
#include <gtest/gtest.h>
#include "settings/settings.h"
#include "host/settings_defaults.h"
#include "scratch_folder.h"

namespace vorn::host {

using namespace settings;
namespace {

using test::ScratchFolder;

// Name of the sample script file, and the title expected for its launch-menu entry.
const Text kSample = u"\u30B5\u30F3\u30D7\u30EB";  // サンプル

// Interactive mode on a 1280 × 1024 first monitor at the origin; every other input field keeps its
// default.
StartDefaultsInput interactive() {
  StartDefaultsInput input;
  input.mode = RunMode::Interactive;
  input.firstMonitor = {0, 0, 1280, 1024};
  return input;
}

TEST(SettingsDefaults, FreshFileGetsEveryDefault) {
  ScratchFolder folder;
  Text file = folder.file(u"VORN.INI");
  // Position 880,824 is 1280 - 400 and 1024 - 200, taken from interactive()'s monitor.
  writeStartDefaults(file, interactive());
  struct Case { const char16_t* section; const char16_t* key; const char16_t* value; };
  const Case cases[] = {
      {u"SET", u"Position", u"880,824"},
      {u"SET", u"StayOnTop", u"0"},
      {u"SET", u"NotActive", u"0"},
      {u"SET", u"PlayHotKey", u"1,2"},
      {u"SET", u"StopHotKey", u"2,2"},
      {u"SET", u"RecHotKey", u"3,2"},
      {u"SET", u"TrayHotKey", u"14,5"},
      {u"SET", u"LunchMenuHotKey", u"14,0"},
      {u"SET", u"MouseOrg", u"0"},
      {u"SET", u"LogLines", u"2000"},
      {u"SET", u"DefaultFont", u","},
      {u"LUNCHMENU", u"Position", u"0,0"},
      {u"SCHEDULE", u"MaxNumber", u"40"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readSetting(file, c.section, c.key), c.value) << toUtf8(c.key);
  // startDefaults gives one entry per default, so matching the 13 rows proves none goes unchecked.
  EXPECT_EQ(startDefaults({}).size(), std::size(cases));
  EXPECT_EQ(readSetting(file, u"LUNCHMENU", u"T1"), u"");  // not Japanese
}

TEST(SettingsDefaults, PositionFollowsTheFirstMonitor) {
  // Position is the first monitor field plus the third minus 400, and the second plus the fourth
  // minus 200. Here -1920 + 1920 - 400 = -400 and 100 + 1080 - 200 = 980, and a 300 × 100 monitor
  // gives negative values.
  EXPECT_EQ(startDefaults({-1920, 100, 1920, 1080})[0].value, u"-400,980");
  EXPECT_EQ(startDefaults({0, 0, 300, 100})[0].value, u"-100,-100");
}

// A stored StayOnTop and Position stay and an empty PlayHotKey is filled. A stored LogLines of 200
// becomes 2000, while a later 500 is left alone.
TEST(SettingsDefaults, KeepsStoredValuesButFillsEmptyOnesAndOldLogLines) {
  ScratchFolder folder;
  folder.write(u"VORN.INI",
               "[SET]\r\nStayOnTop=1\r\nPlayHotKey=\r\nLogLines=200\r\nPosition=5,6\r\n");
  Text file = folder.file(u"VORN.INI");
  writeStartDefaults(file, interactive());
  EXPECT_EQ(readSetting(file, u"SET", u"StayOnTop"), u"1");
  EXPECT_EQ(readSetting(file, u"SET", u"Position"), u"5,6");
  EXPECT_EQ(readSetting(file, u"SET", u"PlayHotKey"), u"1,2");
  EXPECT_EQ(readSetting(file, u"SET", u"LogLines"), u"2000");

  writeSetting(file, u"SET", u"LogLines", u"500");
  writeStartDefaults(file, interactive());
  EXPECT_EQ(readSetting(file, u"SET", u"LogLines"), u"500");
}

// RunAndExit and Encipher write no defaults and so create no file; HandOverLoad writes them as
// Interactive does.
TEST(SettingsDefaults, NothingOutsideTheInteractiveModes) {
  for (RunMode mode : {RunMode::RunAndExit, RunMode::Encipher}) {
    ScratchFolder folder;
    StartDefaultsInput input = interactive();
    input.mode = mode;
    writeStartDefaults(folder.file(u"VORN.INI"), input);
    EXPECT_FALSE(platform::fileExists(folder.file(u"VORN.INI")));
  }
  ScratchFolder folder;
  StartDefaultsInput input = interactive();
  input.mode = RunMode::HandOverLoad;
  writeStartDefaults(folder.file(u"VORN.INI"), input);
  EXPECT_EQ(readSetting(folder.file(u"VORN.INI"), u"SET", u"StayOnTop"), u"0");
}

// Entry S1, with title T1, is written only for a new settings file with Japanese set and a sample
// script present. The sample folder is preferred over the program folder.
TEST(SettingsDefaults, SampleLaunchEntryTable) {
  struct Case {
    const char* name;
    bool newFile;
    bool japanese;
    bool inSampleFolder;
    bool inProgramFolder;
    Text script;  // empty: no entry
  };
  const Case cases[] = {
      {"sample folder first", true, true, true, true, u".\\sample\\" + kSample + u".VRN"},
      {"program folder", true, true, false, true, u".\\" + kSample + u".VRN"},
      {"no sample script", true, true, false, false, u""},
      {"English", true, false, true, true, u""},
      {"existing settings", false, true, true, true, u""},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    Text program = folder.file(u"prog");
    // The sample folder always exists, so only the presence of each script file decides a row.
    ASSERT_TRUE(platform::createDirectories(program + u"\\sample"));
    const Text sampleScripts[] = {program + u"\\sample\\" + kSample + u".VRN",
                                  program + u"\\" + kSample + u".VRN"};
    const bool wanted[] = {c.inSampleFolder, c.inProgramFolder};
    for (int i = 0; i < 2; ++i) {
      // Wine without the Linux locale of its Japanese setting cannot make
      // files with Japanese names.
      if (wanted[i] && platform::replaceFileBytes(sampleScripts[i], "PRINT 1\r\n"))
        GTEST_SKIP() << "no files with Japanese names here";
    }
    StartDefaultsInput input = interactive();
    input.newSettingsFile = c.newFile;
    input.japanese = c.japanese;
    // The program folder is the scratch prog folder, where this row's sample scripts are placed.
    input.programFolder = program;
    Text file = folder.file(u"VORN.INI");
    writeStartDefaults(file, input);
    EXPECT_EQ(readSetting(file, u"LUNCHMENU", u"S1"), c.script) << c.name;
    // T1 holds kSample exactly when S1 names a script.
    EXPECT_EQ(readSetting(file, u"LUNCHMENU", u"T1"), c.script.empty() ? Text() : kSample)
        << c.name;
  }
}

}  // namespace
}  // namespace vorn::host
