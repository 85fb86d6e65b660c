// Whole-file writers on a full disk, simulated with a file-size limit in a
// forked child: the write fails and the old file stays byte for byte. Also
// what only the host shows: links, permissions and owner of a replaced file.
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "settings/settings.h"
#include "platform/files.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

constexpr rlim_t kLimit = 16384;

// Runs `work` in a child whose files cannot grow past kLimit; its exit code.
template <typename Work>
int withFileSizeLimit(Work work) {
  pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {kLimit, kLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

std::string tenKilobyteIni() {
  std::string text;
  for (int section = 0; text.size() < 10000; ++section) {
    text += "[Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 8; ++key) text += "Key" + std::to_string(key) + "=value " + std::to_string(key) + "\r\n";
  }
  return text;
}

size_t entries(const test::ScratchFolder& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.native(u""))) ++n;
  return n;
}

TEST(FullDisk, FailedWriteIniLeavesTheFileWhole) {
  test::ScratchFolder folder;
  const std::string old = tenKilobyteIni();
  folder.write(u"big.ini", old);
  const Text path = folder.file(u"big.ini");
  int code = withFileSizeLimit([&] {
    settings::SettingsStatus status = settings::writeSetting(path, u"Section0", u"Big", Text(20000, u'x'));
    return status == settings::SettingsStatus::Unwritable ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "the write should fail and say so";
  EXPECT_TRUE(folder.read(u"big.ini") == old) << "the old file changed";
  EXPECT_EQ(entries(folder), 1u);
  // Within the limit the same writer succeeds.
  code = withFileSizeLimit([&] {
    return settings::writeSetting(path, u"Section0", u"Small", u"y") == settings::SettingsStatus::Ok ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(settings::readSetting(path, u"Section0", u"Small"), u"y");
}

TEST(FullDisk, FailedReplaceOfANewFileLeavesNothing) {
  test::ScratchFolder folder;
  int code = withFileSizeLimit([&] {
    return platform::replaceFileBytes(folder.file(u"new.txt"), std::string(kLimit + 1, 'x')) ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(entries(folder), 0u);
}

TEST(ReplaceFileOnHost, FollowsLinksAndKeepsPermissions) {
  test::ScratchFolder folder;
  folder.write(u"real.ini", "old");
  std::filesystem::permissions(folder.native(u"real.ini"), std::filesystem::perms(0640));
  std::filesystem::create_symlink(folder.native(u"real.ini"), folder.native(u"link.ini"));
  ASSERT_FALSE(platform::replaceFileBytes(folder.file(u"link.ini"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.native(u"link.ini")));
  EXPECT_EQ(folder.read(u"real.ini"), "new");
  struct stat st;
  ASSERT_EQ(::stat(folder.native(u"real.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(folder), 2u);
}

TEST(ReplaceFileOnHost, PipeIsWrittenToNotReplaced) {
  test::ScratchFolder folder;
  const std::string fifo = folder.native(u"pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Without a reader the write fails at once rather than wait.
  EXPECT_TRUE(platform::replaceFileBytes(folder.file(u"pipe"), "lost"));
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(platform::replaceFileBytes(folder.file(u"pipe"), "bytes"));
  char buffer[16] = {};
  EXPECT_EQ(::read(reader, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "bytes");
  ::close(reader);
  struct stat st;
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(entries(folder), 1u);
}

}  // namespace
}  // namespace vorn
