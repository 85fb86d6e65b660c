// Settings folder, file name and moving an old settings file in.
#include <gtest/gtest.h>
#include "settings/settings_location.h"
#include "scratch_folder.h"

namespace vorn::settings {
namespace {

using test::ScratchFolder;

// Each row shows how the file name is formed: the program's last extension is replaced by INI and
// the whole name is upper-cased. So my.vorn.exe keeps its inner dot as MY.VORN.INI, a dot in a
// folder name such as Tools.d is ignored, and a name with no extension just gains .INI.
TEST(SettingsLocation, FileNameTable) {
  struct Case { const char16_t* program; const char16_t* name; };
  const Case cases[] = {
      {u"C:\\Tools\\vorn.exe", u"VORN.INI"},
      {u"C:\\Tools\\VORN.EXE", u"VORN.INI"},
      {u"C:\\Tools\\my.vorn.exe", u"MY.VORN.INI"},
      {u"C:\\Tools.d\\vorn", u"VORN.INI"},
      {u"/opt/vorn-cli", u"VORN-CLI.INI"},
  };
  // The program path is streamed as UTF-8 so that a failing row names its input.
  for (const auto& c : cases) EXPECT_EQ(settingsFileName(c.program), c.name) << toUtf8(c.program);
}

// The roaming folder is given with a trailing backslash, and the expected paths show that it is
// not doubled. programFolder comes back without a trailing separator.
TEST(SettingsLocation, Paths) {
  SettingsLocation location =
      settingsLocation(u"C:\\Tools\\vorn.exe", u"C:\\users\\me\\AppData\\Roaming\\");
  EXPECT_EQ(location.folder, u"C:\\users\\me\\AppData\\Roaming\\VORN");
  EXPECT_EQ(location.file, u"C:\\users\\me\\AppData\\Roaming\\VORN\\VORN.INI");
  EXPECT_EQ(location.programFolder, u"C:\\Tools");
}

// Each test gets its own scratch folder. The program lives in prog, and appdata stands for the
// roaming folder. SetUp never creates appdata, so any settings folder that appears was made by
// migrateSettings.
class Migration : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT stops the test when the program folder cannot be made, before any path built from it
    // is used.
    ASSERT_TRUE(platform::createDirectories(folder_.file(u"prog")));
    location_ = settingsLocation(folder_.file(u"prog\\vorn.exe"), folder_.file(u"appdata"));
  }
  // Builds paths beside the program, where a settings file and log from earlier starts are looked
  // for.
  Text inProgram(TextView name) const { return folder_.file(u"prog\\" + Text(name)); }
  // The read's result is not checked. A test sees what was read only through its comparison
  // against the expected bytes.
  Bytes bytesOf(TextView path) const {
    Bytes bytes;
    platform::readFileBytes(path, bytes);
    return bytes;
  }

  ScratchFolder folder_;
  SettingsLocation location_;
};

// A first start with nothing to move creates the settings folder and sets newSettingsFile, but it
// does not write the settings file itself.
TEST_F(Migration, FirstStartMakesTheFolderAndReportsANewFile) {
  MigrationResult result = migrateSettings(location_);
  EXPECT_TRUE(platform::directoryExists(location_.folder));
  EXPECT_TRUE(result.newSettingsFile);
  EXPECT_FALSE(result.moved);
  EXPECT_FALSE(platform::fileExists(location_.file));
}

// The old INI arrives byte for byte, including CR LF. The program's log is deleted, and an
// unrelated file in the program folder survives.
TEST_F(Migration, OldFileIsMovedAndOldLogDeleted) {
  platform::replaceFileBytes(inProgram(u"VORN.INI"), "[SET]\r\nStayOnTop=1\r\n");
  platform::replaceFileBytes(inProgram(u"VORN.LOG"), "old log");
  platform::replaceFileBytes(inProgram(u"other.txt"), "kept");
  MigrationResult result = migrateSettings(location_);
  EXPECT_TRUE(result.moved);
  EXPECT_FALSE(result.newSettingsFile);
  EXPECT_EQ(bytesOf(location_.file), "[SET]\r\nStayOnTop=1\r\n");
  EXPECT_FALSE(platform::fileExists(inProgram(u"VORN.INI")));
  EXPECT_FALSE(platform::fileExists(inProgram(u"VORN.LOG")));
  EXPECT_TRUE(platform::fileExists(inProgram(u"other.txt")));
}

// When a settings file already exists, neither flag is set. The old INI and the old log both stay
// where they are.
TEST_F(Migration, ExistingSettingsFileIsNeverOverwritten) {
  ASSERT_TRUE(platform::createDirectories(location_.folder));
  platform::replaceFileBytes(location_.file, "current");
  platform::replaceFileBytes(inProgram(u"VORN.INI"), "old");
  platform::replaceFileBytes(inProgram(u"VORN.LOG"), "old log");
  MigrationResult result = migrateSettings(location_);
  EXPECT_FALSE(result.moved);
  EXPECT_FALSE(result.newSettingsFile);
  EXPECT_EQ(bytesOf(location_.file), "current");
  EXPECT_EQ(bytesOf(inProgram(u"VORN.INI")), "old");  // left alone
  EXPECT_TRUE(platform::fileExists(inProgram(u"VORN.LOG")));
}

// A failed move leaves both flags unset. It also keeps the old log, so the log is removed only
// together with a successful move.
TEST_F(Migration, FailedCopyKeepsTheOldFile) {
  // The settings folder cannot be made: a file stands where it should be.
  platform::replaceFileBytes(folder_.file(u"appdata"), "in the way");
  platform::replaceFileBytes(inProgram(u"VORN.INI"), "old");
  platform::replaceFileBytes(inProgram(u"VORN.LOG"), "old log");
  MigrationResult result = migrateSettings(location_);
  EXPECT_FALSE(result.moved);
  EXPECT_EQ(bytesOf(inProgram(u"VORN.INI")), "old");
  EXPECT_TRUE(platform::fileExists(inProgram(u"VORN.LOG")));
}

// With tool.exe, TOOL.INI is moved but VORN.LOG stays. This shows that the log removed is the one
// matching the program's own name.
TEST_F(Migration, OtherProgramNamesKeepTheLog) {
  location_ = settingsLocation(inProgram(u"tool.exe"), folder_.file(u"appdata"));
  platform::replaceFileBytes(inProgram(u"TOOL.INI"), "old");
  platform::replaceFileBytes(inProgram(u"VORN.LOG"), "log");
  MigrationResult result = migrateSettings(location_);
  EXPECT_TRUE(result.moved);
  EXPECT_FALSE(platform::fileExists(inProgram(u"TOOL.INI")));
  EXPECT_TRUE(platform::fileExists(inProgram(u"VORN.LOG")));
}

// Here the program folder is the settings folder, so the old file and the settings file are the
// same path. Migration must not move it onto itself or delete it.
TEST_F(Migration, ProgramInsideTheSettingsFolderIsLeftAlone) {
  ASSERT_TRUE(platform::createDirectories(folder_.file(u"appdata\\VORN")));
  location_ = settingsLocation(folder_.file(u"appdata\\VORN\\vorn.exe"), folder_.file(u"appdata"));
  platform::replaceFileBytes(location_.file, "current");
  migrateSettings(location_);
  EXPECT_EQ(bytesOf(location_.file), "current");
}

}  // namespace
}  // namespace vorn::settings
