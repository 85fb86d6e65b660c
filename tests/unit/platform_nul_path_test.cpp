// A path holding a NUL names no file on either side: no seam resolves it
// past the NUL ("victim.txt" NUL "\..\*" must not reach the folder) or cuts
// it there (which would reach "victim.txt").
#include <gtest/gtest.h>
#include <filesystem>
#include <vector>
#include "platform/directory_list.h"
#include "platform/files.h"
#include "platform/open_file.h"
#include "platform/path_text.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

Text withNul(TextView before, TextView after) { return Text(before) + Text(1, u'\0') + Text(after); }

TEST(PathRules, NamesNoFileTable) {
  struct Case {
    Text path;
    bool namesNothing;
  };
  const Case cases[] = {
      {u"C:\\a\\b.txt", false},       {u"", false},
      {u"\\\\server\\share", false},  {withNul(u"C:\\a\\b.txt", u""), true},
      {withNul(u"", u"b.txt"), true}, {withNul(u"C:\\a\\b.txt", u"\\..\\*"), true},
      {withNul(u"C:\\", u""), true},
  };
  for (const Case& c : cases) EXPECT_EQ(namesNoFile(c.path), c.namesNothing) << toUtf8(c.path);
}

class NulPath : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write(u"victim.txt", "victim");
    folder_.write(u"other.txt", "other");
    std::filesystem::create_directory(folder_.native(u"sub"));
  }
  // Everything in the folder as it was.
  void expectUntouched() {
    EXPECT_EQ(folder_.read(u"victim.txt"), "victim");
    EXPECT_EQ(folder_.read(u"other.txt"), "other");
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.native(u""))) ++n;
    EXPECT_EQ(n, 3u);
  }
  Text victim(TextView after) const { return withNul(folder_.file(u"victim.txt"), after); }

  test::ScratchFolder folder_;
};

TEST_F(NulPath, EveryFileSeamFindsNothing) {
  // Cut at the NUL each path would name an existing file or folder;
  // resolved past it, the folder itself.
  const Text paths[] = {victim(u""), victim(u"\\..\\*"), victim(u"\\..\\other.txt"), victim(u".bak"),
                        withNul(folder_.file(u"sub"), u""), withNul(folder_.file(u"sub"), u"\\..")};
  for (const Text& path : paths) {
    SCOPED_TRACE(toUtf8(path));
    EXPECT_FALSE(platform::fileExists(path));
    EXPECT_FALSE(platform::directoryExists(path));
    EXPECT_FALSE(platform::fileStamp(path).exists);
    Bytes bytes;
    EXPECT_EQ(platform::readFileBytes(path, bytes).kind, platform::FileFailure::NotFound);
    EXPECT_EQ(platform::replaceFileBytes(path, "new").kind, platform::FileFailure::NotFound);
    EXPECT_FALSE(platform::deleteFile(path));
    EXPECT_FALSE(platform::copyFileNoOverwrite(folder_.file(u"other.txt"), path));
    EXPECT_FALSE(platform::copyFileNoOverwrite(path, folder_.file(u"copy.txt")));
    EXPECT_FALSE(platform::createDirectories(path + u"\\new"));
    EXPECT_FALSE(platform::setCurrentDirectory(path));
    std::vector<platform::DirectoryEntry> entries;
    EXPECT_FALSE(platform::listMatches(path, entries));
    EXPECT_TRUE(entries.empty());
    platform::OpenFile file;
    EXPECT_EQ(file.open(path, {true, true, false}).kind, platform::FileFailure::NotFound);
    // Its full form keeps the NUL, so it still names nothing.
    EXPECT_TRUE(namesNoFile(platform::fullPath(path)));
  }
  expectUntouched();
}

TEST_F(NulPath, NulInTheLastPatternComponentListsNothing) {
  std::vector<platform::DirectoryEntry> entries;
  EXPECT_FALSE(platform::listMatches(withNul(folder_.file(u"*"), u""), entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(platform::listMatches(withNul(folder_.file(u"*"), u"*"), entries));
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace vorn
