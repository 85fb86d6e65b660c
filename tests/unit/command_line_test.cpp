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

// What CommandLineToArgvW gives for each line (as Wine 8 does; the Windows
// unit tests compare the two directly).
TEST(CommandLine, SplitsLikeTheShell) {
  struct Case {
    const char16_t* line;
    std::vector<Text> arguments;
  };
  const Case cases[] = {
      {u"", {}},
      {u"p", {}},
      {u"p   ", {}},
      {u"p a b", {u"a", u"b"}},
      {u"p\ta  \t b", {u"a", u"b"}},
      // Only space and tab separate.
      {u"p a\nb a\rb", {u"a\nb", u"a\rb"}},
      // The program name: raw up to a blank, or up to its closing quote.
      {u"\"p q\" a", {u"a"}},
      {u"\"p q\"x a", {u"x", u"a"}},
      {u"\"p\\\" a b", {u"a", u"b"}},
      {u"p\"q r\" s", {u"r s"}},
      {u"\"p q", {}},
      {u" p a", {u"p", u"a"}},
      // Quotes group and vanish; an open quote runs to the end.
      {u"p \"a b\" c", {u"a b", u"c"}},
      {u"p a\"\"b", {u"ab"}},
      {u"p \"\" \"\"", {u"", u""}},
      {u"p \"a\"b\"c\"", {u"abc"}},
      {u"p \"a b", {u"a b"}},
      // "" inside quotes is a quote and ends the quoted part.
      {u"p \"a\"\"b\" c", {u"a\"b c"}},
      {u"p \"a\"\"\"b\" c", {u"a\"b", u"c"}},
      {u"p \"\"\"\" x", {u"\" x"}},
      {u"p \"\"\"\"\"\" x", {u"\"\"", u"x"}},
      // Backslashes count only before a quote.
      {u"p a\\b\\\\", {u"a\\b\\\\"}},
      {u"p \\", {u"\\"}},
      {u"p \\\"", {u"\""}},
      {u"p a\\\\\"b c\"", {u"a\\b c"}},
      {u"p a\\\\\\\"b", {u"a\\\"b"}},
      {u"p \"a\\\\\"\" b", {u"a\\\"", u"b"}},
      {u"p C:\\dir\\x.vrn \"two words\" -r3", {u"C:\\dir\\x.vrn", u"two words", u"-r3"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitCommandLine(c.line), c.arguments) << toUtf8(c.line);
  }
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
