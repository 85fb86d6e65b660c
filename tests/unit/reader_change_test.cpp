// The changed flag: files keyed by canonical path with modification time and
// size, compared with the previous load.
#include <chrono>
#include <filesystem>
#include "reader_test_support.h"

namespace vorn::testing {
namespace {

using ReaderChange = ReaderTest;
namespace fs = std::filesystem;

// Moves a file's modification time by the given amount; negative values make it older.
void shiftTime(const fs::path& file, std::chrono::seconds by) {
  fs::last_write_time(file, fs::last_write_time(file) + by);
}

// Any difference in an included file's time counts as a change, even to an older time, and so does
// any size difference. "x = 2" has the same size as "x = 1", so only its older time marks it
// changed.
TEST_F(ReaderChange, TouchedOrOlderIncludeCountsAsChanged) {
  writeScript(u"main.vrn", {u"CALL lib"});
  writeScript(u"lib.vrn", {u"x = 1"});
  load(u"main.vrn");
  EXPECT_TRUE(changed_) << "first load";
  load(u"main.vrn");
  EXPECT_FALSE(changed_) << "nothing touched";

  shiftTime(folder_.native(u"lib.vrn"), std::chrono::seconds(2));
  load(u"main.vrn");
  EXPECT_TRUE(changed_) << "include touched";
  load(u"main.vrn");
  EXPECT_FALSE(changed_);

  // An older copy of the same size put back in place.
  writeScript(u"lib.vrn", {u"x = 2"});
  shiftTime(folder_.native(u"lib.vrn"), std::chrono::seconds(-3600));
  load(u"main.vrn");
  EXPECT_TRUE(changed_) << "older copy";

  writeScript(u"lib.vrn", {u"x = 22"});
  shiftTime(folder_.native(u"lib.vrn"), std::chrono::seconds(-3600));
  load(u"main.vrn");
  EXPECT_TRUE(changed_) << "size differs";
}

// The comparison covers the whole set of files, not only their stamps: another main file, or the
// same main with another include, is a change.
TEST_F(ReaderChange, AnotherSetOfFilesCountsAsChanged) {
  writeScript(u"one.vrn", {u"x = 1"});
  writeScript(u"two.vrn", {u"x = 1"});
  load(u"one.vrn");
  load(u"one.vrn");
  EXPECT_FALSE(changed_);
  load(u"two.vrn");
  EXPECT_TRUE(changed_) << "another main file";

  writeScript(u"main.vrn", {u"CALL a"});
  writeScript(u"a.vrn", {});
  writeScript(u"b.vrn", {});
  load(u"main.vrn");
  load(u"main.vrn");
  EXPECT_FALSE(changed_);
  // Same main stamp and size, other include.
  auto time = fs::last_write_time(folder_.native(u"main.vrn"));
  writeScript(u"main.vrn", {u"CALL b"});
  fs::last_write_time(folder_.native(u"main.vrn"), time);
  load(u"main.vrn");
  EXPECT_TRUE(changed_) << "another include";
}

// forgetLoadedFiles drops the remembered set, and a load that fails on a missing include leaves
// none either; in both cases the next good load reports changed.
TEST_F(ReaderChange, FailedLoadOrForgottenMemoryMakesTheNextLoadChanged) {
  writeScript(u"main.vrn", {u"CALL lib"});
  writeScript(u"lib.vrn", {u"x = 1"});
  load(u"main.vrn");
  load(u"main.vrn");
  EXPECT_FALSE(changed_);
  reader_.forgetLoadedFiles();
  load(u"main.vrn");
  EXPECT_TRUE(changed_) << "after a compile error";

  fs::rename(folder_.native(u"lib.vrn"), folder_.native(u"gone.vrn"));
  load(u"main.vrn");
  EXPECT_NE(reader_.errorText(), u"");
  fs::rename(folder_.native(u"gone.vrn"), folder_.native(u"lib.vrn"));
  load(u"main.vrn");
  EXPECT_EQ(reader_.errorText(), u"");
  EXPECT_TRUE(changed_) << "after a failed load";
}

}  // namespace
}  // namespace vorn::testing
