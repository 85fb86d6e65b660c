// Handing a script specification to the running instance through SetFile:
// kept whole (CR-separated parameters with blanks), taken once, and never
// overwritten while an earlier request waits.
#include <gtest/gtest.h>
#include <filesystem>
#include "host/hand_over.h"
#include "scratch_folder.h"
#include "settings/settings.h"

namespace vorn::host {
namespace {

using test::ScratchFolder;

HandOverWait quickWait(int rounds, int* sleeps = nullptr) {
  return {rounds, 100, [sleeps](unsigned) { if (sleeps) ++*sleeps; }};
}

TEST(HandOver, SpecificationsKeptWholeTable) {
  const Text cases[] = {
      u"C:\\s\\x.vrn",
      u"C:\\s\\x.vrn\rp1\rp 2",
      u"C:\\my dir\\x.vrn\r  edge blanks  \r-r3",
      u"C:\\s\\x.vrn\r100%\r\"quoted\"\ra=b",
      u"C:\\s\\サンプル.vrn\r日本語",
  };
  for (const Text& spec : cases) {
    ScratchFolder folder;
    Text file = folder.file(u"VORN.INI");
    settings::writeSetting(file, u"SET", u"StayOnTop", u"0");
    ASSERT_EQ(leaveSpecification(file, spec, quickWait(1)), HandOverOutcome::Left);
    EXPECT_EQ(takeSpecification(file), spec);
    EXPECT_EQ(takeSpecification(file), u"") << "taken once";
    EXPECT_EQ(settings::readSetting(file, u"SET", u"StayOnTop"), u"0") << "other settings kept";
  }
}

TEST(HandOver, WaitsForAnEarlierRequestAndNeverOverwritesIt) {
  ScratchFolder folder;
  Text file = folder.file(u"VORN.INI");
  ASSERT_EQ(leaveSpecification(file, u"C:\\a.vrn\rfirst", quickWait(1)), HandOverOutcome::Left);
  int sleeps = 0;
  EXPECT_EQ(leaveSpecification(file, u"C:\\b.vrn", quickWait(5, &sleeps)), HandOverOutcome::Busy);
  EXPECT_EQ(sleeps, 4);
  EXPECT_EQ(takeSpecification(file), u"C:\\a.vrn\rfirst") << "the waiting request survives";

  // Taken while the second starter waits: the second one goes in then.
  ASSERT_EQ(leaveSpecification(file, u"C:\\a.vrn", quickWait(1)), HandOverOutcome::Left);
  int rounds = 0;
  HandOverWait wait{10, 100, [&](unsigned) {
                      if (++rounds == 3) {
                        EXPECT_EQ(takeSpecification(file), u"C:\\a.vrn");
                      }
                    }};
  EXPECT_EQ(leaveSpecification(file, u"C:\\b.vrn\rp", wait), HandOverOutcome::Left);
  EXPECT_EQ(takeSpecification(file), u"C:\\b.vrn\rp");
}

TEST(HandOver, AnUnwritableSettingsFileIsAFailureNotSuccess) {
  ScratchFolder folder;
  // A folder where the file should be: nothing can be written there.
  Text file = folder.file(u"VORN.INI");
  std::filesystem::create_directories(folder.native(u"VORN.INI"));
  EXPECT_NE(leaveSpecification(file, u"C:\\a.vrn", quickWait(2)), HandOverOutcome::Left);
}

}  // namespace
}  // namespace vorn::host
