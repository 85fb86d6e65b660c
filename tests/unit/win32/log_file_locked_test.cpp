// A log file another process holds open without sharing: the flush fails
// after its retries, the file keeps its content, and the lines reach it at
// the next flush once it is free.
#include <gtest/gtest.h>
#include <windows.h>
#include "scratch_folder.h"
#include "ui/log_file.h"

namespace vorn::ui {
namespace {

using test::ScratchFolder;

TEST(LogFileLocked, LinesWaitForTheFile) {
  ScratchFolder folder;
  folder.write(u"VORN.LOG", "old\r\n");
  Text path = folder.file(u"VORN.LOG");
  LogFile log([] { return platform::LocalDateTime{2026, 1, 1, 0, 0, 0}; });
  (void)log.setPath(path);
  log.setMode(kLogNoStamp);
  log.write(u"new");

  std::wstring wide(path.begin(), path.end());
  HANDLE lock = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  LogFlushResult result = log.flush();
  EXPECT_TRUE(result.failed);
  EXPECT_FALSE(result.wrote);
  CloseHandle(lock);
  EXPECT_EQ(folder.read(u"VORN.LOG"), "old\r\n");
  EXPECT_EQ(log.dueLines(), Lines{u"new"});

  EXPECT_TRUE(log.flush().wrote);
  EXPECT_EQ(folder.read(u"VORN.LOG"), "old\r\nnew\r\n");
}

}  // namespace
}  // namespace vorn::ui
