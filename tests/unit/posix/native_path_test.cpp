// How the host maps a script's Windows path onto the Linux tree, and which
// paths name nothing there (the components below do not exist, so no
// case-insensitive match changes them).
#include <gtest/gtest.h>
#include "platform/files.h"
#include "platform/posix/paths.h"

namespace vorn::platform {
namespace {

TEST(NativePath, MappingTable) {
  struct Case {
    Text path;
    std::string native;  // "": names nothing
  };
  const Case cases[] = {
      {u"Z:\\vorn-none\\a.txt", "/vorn-none/a.txt"},
      {u"c:/vorn-none/a.txt", "/vorn-none/a.txt"},
      {u"\\vorn-none\\..\\..\\vorn-other\\.\\b", "/vorn-other/b"},
      {u"\\", "/"},
      {u"Z:\\", "/"},
      {u"\\\\?\\Z:\\vorn-none\\a", "/vorn-none/a"},
      {u"\\\\.\\C:\\vorn-none", "/vorn-none"},
      // A network share is no local folder of the same name.
      {u"\\\\vorn-none\\share\\a.ini", ""},
      {u"//vorn-none/share", ""},
      {u"\\\\", ""},
      {u"\\\\\\\\", ""},
      {u"\\\\?\\vorn-none", ""},
      {Text(u"Z:\\vorn-none\\a\0b", 15), ""},
      {u"Z:\\vorn-none\\a" + Text(1, char16_t(0xD83D)), ""},
      {u"Z:\\vorn-none\\\U0001F600", "/vorn-none/\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(posix::toNativePath(c.path), c.native) << toUtf8(c.path);
}

TEST(NativePath, FullPathKeepsWhatNamesNothing) {
  struct Case {
    Text path;
    Text full;
  };
  const Case cases[] = {
      {u"Z:\\vorn-none\\..\\..\\b", u"Z:\\b"},
      {u"\\\\?\\Z:\\vorn-none\\..\\b", u"Z:\\b"},
      {u"\\\\server\\share\\..\\x.ini", u"\\\\server\\share\\..\\x.ini"},
      {u"\\\\\\", u"\\\\\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(fullPath(c.path), c.full) << toUtf8(c.path);
}

}  // namespace
}  // namespace vorn::platform
