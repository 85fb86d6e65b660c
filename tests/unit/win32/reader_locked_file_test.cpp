// An include held open without sharing by another program: three attempts,
// then a clear error instead of an empty file.
#include <windows.h>
#include "reader_test_support.h"

namespace vorn::testing {
namespace {

using ReaderLockedFile = ReaderTest;

TEST_F(ReaderLockedFile, IncludeThatCannotBeOpenedAbandonsTheLoad) {
  writeScript(u"main.vrn", {u"CALL lib"});
  writeScript(u"lib.vrn", {u"x = 1"});
  const Text lib = folder_.file(u"lib.vrn");
  const std::wstring path(lib.begin(), lib.end());
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  load(u"main.vrn");
  CloseHandle(lock);
  EXPECT_EQ(reader_.errorText(), u"FILE can't be read :" + asciiUpper(folder_.file(u"LIB.VRN")));

  load(u"main.vrn");
  EXPECT_EQ(reader_.errorText(), u"");
}

}  // namespace
}  // namespace vorn::testing
