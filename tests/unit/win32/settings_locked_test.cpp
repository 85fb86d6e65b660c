// Settings files another process holds open without sharing, or marked
// read-only: reads give empty values, writes leave the file as it was, and
// neither waits longer than its retries.
#include <gtest/gtest.h>
#include <windows.h>
#include "settings/settings.h"
#include "platform/clock.h"
#include "scratch_folder.h"

namespace vorn::settings {
namespace {

using test::ScratchFolder;

std::wstring wide(const Text& text) { return std::wstring(text.begin(), text.end()); }

// Three attempts with two 100 ms pauses; anything near a second means a hang.
constexpr uint64_t kRetryBoundMs = 1500;

TEST(SettingsLockedFile, UnsharedFileReadsEmptyAndIsNotWritten) {
  ScratchFolder folder;
  const std::string content = "[SET]\r\nk=v\r\n";
  folder.write(u"locked.ini", content);
  Text file = folder.file(u"locked.ini");
  HANDLE lock = CreateFileW(wide(file).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);

  uint64_t start = platform::tickMs();
  SettingsStatus status = SettingsStatus::Ok;
  EXPECT_EQ(readSetting(file, u"SET", u"k", &status), u"");
  EXPECT_EQ(status, SettingsStatus::Unreadable);
  EXPECT_EQ(writeSetting(file, u"SET", u"k", u"changed"), SettingsStatus::Unreadable);
  EXPECT_EQ(deleteSection(file, u"SET"), SettingsStatus::Unreadable);
  EXPECT_LT(platform::tickMs() - start, 3 * kRetryBoundMs);

  CloseHandle(lock);
  EXPECT_EQ(folder.read(u"locked.ini"), content);
  EXPECT_EQ(readSetting(file, u"SET", u"k"), u"v");
}

// Another process reads the file and denies writing: reading works, writing
// fails after its retries and the file keeps its content.
TEST(SettingsLockedFile, FileOpenWithoutWriteSharingIsNotWritten) {
  ScratchFolder folder;
  const std::string content = "[SET]\r\nk=v\r\n";
  folder.write(u"shared.ini", content);
  Text file = folder.file(u"shared.ini");
  HANDLE reader = CreateFileW(wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);

  uint64_t start = platform::tickMs();
  EXPECT_EQ(readSetting(file, u"SET", u"k"), u"v");
  EXPECT_EQ(writeSetting(file, u"SET", u"k", u"changed"), SettingsStatus::Unwritable);
  EXPECT_EQ(deleteSetting(file, u"SET", u"k"), SettingsStatus::Unwritable);
  EXPECT_LT(platform::tickMs() - start, 2 * kRetryBoundMs);

  CloseHandle(reader);
  EXPECT_EQ(folder.read(u"shared.ini"), content);
}

TEST(SettingsLockedFile, ReadOnlyFileIsNotWritten) {
  ScratchFolder folder;
  const std::string content = "[SET]\r\nk=v\r\n";
  folder.write(u"ro.ini", content);
  Text file = folder.file(u"ro.ini");
  ASSERT_TRUE(SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_READONLY));
  HANDLE probe = CreateFileW(wide(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    // Wine running as root opens read-only files for writing all the same.
    CloseHandle(probe);
    SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "the read-only attribute is not enforced on this system";
  }

  uint64_t start = platform::tickMs();
  EXPECT_EQ(readSetting(file, u"SET", u"k"), u"v");
  EXPECT_EQ(writeSetting(file, u"SET", u"k", u"changed"), SettingsStatus::Unwritable);
  EXPECT_EQ(deleteSetting(file, u"SET", u"k"), SettingsStatus::Unwritable);
  EXPECT_LT(platform::tickMs() - start, 2 * kRetryBoundMs);

  SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(folder.read(u"ro.ini"), content);
}

}  // namespace
}  // namespace vorn::settings
