// On the host a path with a lone surrogate names nothing: Linux names are
// UTF-8, which has no form for it, and the U+FFFD a conversion would put in
// its place names another file.
#include <gtest/gtest.h>
#include <vector>
#include "platform/directory_list.h"
#include "platform/files.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

TEST(LoneSurrogatePath, ReachesNoFileNamedWithTheReplacementCharacter) {
  test::ScratchFolder folder;
  folder.write(u"a\uFFFD.txt", "kept");
  for (char16_t lone : {char16_t(0xD800), char16_t(0xDC00), char16_t(0xDBFF)}) {
    const Text path = folder.file(u"a" + Text(1, lone) + u".txt");
    SCOPED_TRACE(int(lone));
    EXPECT_FALSE(platform::fileExists(path));
    Bytes bytes;
    EXPECT_EQ(platform::readFileBytes(path, bytes).kind, platform::FileFailure::NotFound);
    EXPECT_EQ(platform::replaceFileBytes(path, "new").kind, platform::FileFailure::NotFound);
    EXPECT_FALSE(platform::deleteFile(path));
    EXPECT_EQ(platform::fullPath(path), path);
  }
  // A proper pair is a character like any other.
  const Text pair = folder.file(u"b\U0001F600.txt");
  EXPECT_FALSE(platform::replaceFileBytes(pair, "pair"));
  EXPECT_TRUE(platform::fileExists(pair));
  std::vector<platform::DirectoryEntry> entries;
  ASSERT_FALSE(platform::listMatches(folder.file(u"*"), entries));
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(folder.read(u"a\uFFFD.txt"), "kept");
}

}  // namespace
}  // namespace vorn
