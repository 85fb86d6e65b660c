// Replacing a file's whole content: the new bytes take the old file's place
// only when written whole, and a write the file refuses leaves it as it was,
// with nothing left beside it.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif
#include "platform/files.h"
#include "platform/open_file.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

// names() lists the scratch folder so each test can check that no extra file is left beside the
// one it replaced.
class ReplaceFile : public ::testing::Test {
 protected:
  // Sorted because directory_iterator gives no fixed order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.native(u"")))
      out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  test::ScratchFolder scratch_;
};

// A FileError tests false on success. The same call creates a missing file, grows it, and cuts it
// down to empty content.
TEST_F(ReplaceFile, WritesNewAndReplacesOldWithNothingBeside) {
  const Text path = scratch_.file(u"a.ini");
  ASSERT_FALSE(platform::replaceFileBytes(path, "first"));
  EXPECT_EQ(scratch_.read(u"a.ini"), "first");
  ASSERT_FALSE(platform::replaceFileBytes(path, "second, longer"));
  EXPECT_EQ(scratch_.read(u"a.ini"), "second, longer");
  ASSERT_FALSE(platform::replaceFileBytes(path, ""));
  EXPECT_EQ(scratch_.read(u"a.ini"), "");
  EXPECT_EQ(names(), std::vector<std::string>{"a.ini"});
}

TEST_F(ReplaceFile, RefusedWritesLeaveTheFileWhole) {
  scratch_.write(u"held.ini", "old held");
  std::filesystem::create_directory(scratch_.native(u"folder.ini"));
  platform::OpenFile holder;
  // holder keeps held.ini open through the loop so that its replace meets a sharing failure. It is
  // closed before the file is read back.
  ASSERT_FALSE(holder.open(scratch_.file(u"held.ini"), {true, false, true}));
  struct Case {
    const char16_t* name;
    platform::FileFailure failure;
  };
  // Three refusals: a file held open, a folder with the file's name, and a parent folder that does
  // not exist. Each must report its own failure kind.
  for (const Case& c : {Case{u"held.ini", platform::FileFailure::Sharing},
                        Case{u"folder.ini", platform::FileFailure::Denied},
                        Case{u"missing\\a.ini", platform::FileFailure::NotFound}}) {
    platform::FileError error = platform::replaceFileBytes(scratch_.file(c.name), "new");
    EXPECT_EQ(error.kind, c.failure) << toUtf8(c.name);
  }
  holder.close();
  EXPECT_EQ(scratch_.read(u"held.ini"), "old held");
  EXPECT_TRUE(platform::directoryExists(scratch_.file(u"folder.ini")));
  // Only the two entries made above remain: the refusals create no "missing" folder and leave no
  // temporary file.
  EXPECT_EQ(names(), (std::vector<std::string>{"folder.ini", "held.ini"}));
}

TEST_F(ReplaceFile, ReadOnlyFileIsRefusedAndKept) {
  scratch_.write(u"ro.ini", "old");
  std::filesystem::permissions(scratch_.native(u"ro.ini"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
#ifndef _WIN32
  // Root can write the file despite the read-only permission, so the test would prove nothing
  // there and is skipped.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
#endif
  EXPECT_EQ(platform::replaceFileBytes(scratch_.file(u"ro.ini"), "new").kind, platform::FileFailure::Denied);
  EXPECT_EQ(scratch_.read(u"ro.ini"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"ro.ini"});
}

// An open reader of a.ini must not block the replace, and the content is "new" once the reader is
// closed.
TEST_F(ReplaceFile, SharedReaderDoesNotStopTheReplace) {
  scratch_.write(u"a.ini", "old");
  platform::OpenFile reader;
  ASSERT_FALSE(reader.open(scratch_.file(u"a.ini"), {false, false, false}));
  EXPECT_FALSE(platform::replaceFileBytes(scratch_.file(u"a.ini"), "new"));
  reader.close();
  EXPECT_EQ(scratch_.read(u"a.ini"), "new");
  EXPECT_EQ(names(), std::vector<std::string>{"a.ini"});
}

}  // namespace
}  // namespace vorn
