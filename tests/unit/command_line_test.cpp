// Run mode, script specification and flags from the argument list.
#include <gtest/gtest.h>
#include "host/command_line.h"

namespace vorn::host {
namespace {

TEST(CommandLine, Table) {
  struct Case {
    std::vector<Text> arguments;
    RunMode mode;
    Text spec;
    Text output;
    bool noTaskbar;
    bool restart;
  };
  const Case cases[] = {
      {{}, RunMode::Interactive, u"", u"", false, false},
      {{u"test.vrn", u"a", u"b c"}, RunMode::RunAndExit, u"test.vrn\ra\rb c", u"", false, false},
      {{u"test", u"a", u"-r3"}, RunMode::RunAndExit, u"test\ra\r-r3", u"", false, false},
      // A switch counts only as the first argument.
      {{u"a.vrn", u"/k"}, RunMode::RunAndExit, u"a.vrn\r/k", u"", false, false},
      {{u"/k", u"x.vrn", u"p"}, RunMode::HandOverRun, u"x.vrn\rp", u"", false, false},
      {{u"/K", u"x.vrn"}, RunMode::HandOverRun, u"x.vrn", u"", false, false},
      {{u"/l", u"x.vrn"}, RunMode::HandOverLoad, u"x.vrn", u"", false, false},
      {{u"/L", u"x.vrn"}, RunMode::HandOverLoad, u"x.vrn", u"", false, false},
      {{u"/a", u"in.vrn", u"out.vrn", u"more"}, RunMode::Encipher, u"in.vrn", u"out.vrn", false, false},
      {{u"/A", u"in.vrn"}, RunMode::Encipher, u"in.vrn", u"", false, false},
      {{u"/NI", u"x.vrn"}, RunMode::RunAndExit, u"x.vrn", u"", true, false},
      {{u"/ni", u"x.vrn"}, RunMode::RunAndExit, u"x.vrn", u"", true, false},
      // Compared exactly as written.
      {{u"/Ni", u"x.vrn"}, RunMode::RunAndExit, u"/Ni\rx.vrn", u"", false, false},
      {{u"/k"}, RunMode::HandOverRun, u"", u"", false, false},
      // The restart argument ends the walk.
      {{u"VORN_REBOOT_$2"}, RunMode::RunAndExit, u"", u"", false, true},
      {{u"x.vrn", u"VORN_REBOOT_$2", u"y"}, RunMode::RunAndExit, u"x.vrn", u"", false, true},
      {{u"", u"a"}, RunMode::RunAndExit, u"\ra", u"", false, false},
  };
  for (const auto& c : cases) {
    CommandLine line = parseCommandLine(c.arguments);
    std::string shown = c.arguments.empty() ? "(none)" : toUtf8(c.arguments[0]);
    EXPECT_EQ(line.mode, c.mode) << shown;
    EXPECT_EQ(line.scriptSpec, c.spec) << shown;
    EXPECT_EQ(line.outputFile, c.output) << shown;
    EXPECT_EQ(line.noTaskbarButton, c.noTaskbar) << shown;
    EXPECT_EQ(line.restart, c.restart) << shown;
    EXPECT_FALSE(line.tolvanRun) << shown;
  }
}

TEST(CommandLine, TolvanRun) {
  EXPECT_TRUE(parseCommandLine({u"C:\\t\\TOLVAN_$TEMP$.VRN"}).tolvanRun);
  EXPECT_TRUE(parseCommandLine({u"C:\\t\\tolvan_$temp$.vrn", u"x"}).tolvanRun);
  EXPECT_FALSE(parseCommandLine({u"C:\\t\\TOLVAN.VRN"}).tolvanRun);
}

TEST(CommandLine, InteractiveModes) {
  EXPECT_TRUE(isInteractive(RunMode::Interactive));
  EXPECT_TRUE(isInteractive(RunMode::HandOverRun));
  EXPECT_FALSE(isInteractive(RunMode::RunAndExit));
  EXPECT_TRUE(isInteractive(RunMode::HandOverLoad));  // 3 falls back to 0 when alone
  EXPECT_FALSE(isInteractive(RunMode::Encipher));
}

}  // namespace
}  // namespace vorn::host
