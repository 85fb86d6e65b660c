// The log across a run: OPTION overrides last one run, PRINT reaches the
// memo and the file, errors only the file, and a file that cannot be
// written is said once in the window.
#include <gtest/gtest.h>
#include "language_guard.h"
#include "scratch_folder.h"
#include "ui/run_log.h"

namespace vorn::ui {
namespace {

using test::ScratchFolder;

// A LogView that only counts calls and keeps the last font name. The name is "unset" until
// applyFont runs and becomes empty when the font is cleared.
struct RecordingView : LogView {
  void memoUpdatePending() override { ++pendingCalls; }
  void showForPrint() override { ++shows; }
  void hideLog() override { ++hides; }
  void applyFont(const std::optional<LogFont>& font) override { fontName = font ? font->name : u""; }
  int pendingCalls = 0, shows = 0, hides = 0;
  Text fontName = u"unset";
};

class RunLogTest : public ::testing::Test {
 protected:
  // A fixed clock makes the time stamp in front of each default log line predictable.
  RunLogTest() : log_({folder_.path(), u"VORN.LOG", {}}, [] { return platform::LocalDateTime{2026, 1, 2, 3, 4, 5}; }) {
    log_.setView(&view_);
  }
  Lines fileLines(const Text& path) {
    Lines lines;
    Bytes bytes;
    if (!platform::readFileBytes(path, bytes)) decodeText(bytes, lines);
    return lines;
  }
  test::ScratchFolder folder_;
  RecordingView view_;
  RunLog log_;
};

// runStarting hides the view and applies the run's font. PRINT text goes to the memo, shows the
// view and is written to the file. reportError writes only to the file, and each file line carries
// the stamp.
TEST_F(RunLogTest, PrintGoesToMemoAndFileErrorsToTheFileOnly) {
  LogSettings settings;
  settings.font = LogFont{u"Arial", 9};
  log_.runStarting(settings);
  EXPECT_EQ(view_.hides, 1);
  EXPECT_EQ(view_.fontName, u"Arial");
  log_.print(u"hello");
  log_.reportError(u"Error in line 3");
  log_.runEnded();
  EXPECT_EQ(log_.display().takeUpdate().text, u"hello\r\n");
  EXPECT_EQ(view_.shows, 1);
  EXPECT_EQ(fileLines(folder_.file(u"VORN.LOG")),
            (Lines{u"26/01/02 03:04  hello", u"26/01/02 03:04  Error in line 3"}));
}

// With showing turned off, PRINT text still reaches the memo without showing the view. The next
// runStarting turns showing back on.
TEST_F(RunLogTest, HiddenByLogprintStaysHidden) {
  log_.runStarting({});
  log_.setShowOnPrint(false);
  log_.print(u"quiet");
  EXPECT_EQ(view_.shows, 0);
  EXPECT_EQ(log_.display().takeUpdate().text, u"quiet\r\n");
  log_.runStarting({});
  EXPECT_TRUE(log_.showOnPrint());
}

// OPTION values last one run. A custom path, a line limit of 0 (read as 2000) and file mode 6 hold
// until runEnded; under mode 6 the line is written without a stamp. Afterwards the limit of 50,
// the default path and mode 0 return.
TEST_F(RunLogTest, OptionsLastOneRun) {
  LogSettings settings;
  settings.lineLimit = 50;
  log_.runStarting(settings);
  log_.optionLogFile(6);
  ASSERT_TRUE(log_.optionLogPath(folder_.path() + u"\\run.log"));
  log_.optionLogLines(0);
  EXPECT_EQ(log_.lineLimit(), 2000);
  log_.print(u"in run");
  log_.runEnded();
  EXPECT_EQ(fileLines(folder_.file(u"run.log")), Lines{u"in run"});
  EXPECT_EQ(log_.lineLimit(), 50);
  EXPECT_EQ(log_.logPath(), folder_.file(u"VORN.LOG"));

  log_.runStarting(settings);
  EXPECT_EQ(log_.file().mode(), 0);
  log_.print(u"next run");
  log_.runEnded();
  EXPECT_EQ(fileLines(folder_.file(u"VORN.LOG")), Lines{u"26/01/02 03:04  next run"});
}

// A path given as an empty quoted string is refused, and the default path stays.
TEST_F(RunLogTest, EmptyLogPathIsRefused) {
  log_.runStarting({});
  EXPECT_FALSE(log_.optionLogPath(u"\"\""));
  EXPECT_EQ(log_.logPath(), folder_.file(u"VORN.LOG"));
}

// The failure notice appears in the window once and is not repeated while the same path keeps
// failing over later runs. After a run writes the default file, a new failure is reported again.
TEST_F(RunLogTest, UnwritableFileIsSaidOnceInTheWindow) {
  LanguageGuard english(Language::English);
  // A plain file named "plain" makes "plain\x.log" impossible to create.
  folder_.write(u"plain", "x");
  const Text bad = folder_.path() + u"\\plain\\x.log";
  auto said = [&] {
    int count = 0;
    for (const Text& line : log_.display().lines())
      if (line.rfind(u"Log file cannot be written: " + bad, 0) == 0) ++count;
    return count;
  };
  log_.runStarting({});
  ASSERT_TRUE(log_.optionLogPath(bad));
  log_.print(u"a");
  log_.runEnded();
  // The printed text stays first in the window, ahead of the failure notice.
  EXPECT_EQ(log_.display().lines()[0], u"a");
  EXPECT_EQ(said(), 1);

  log_.runStarting({}, true);
  ASSERT_TRUE(log_.optionLogPath(bad));
  log_.print(u"b");
  log_.runEnded();
  EXPECT_EQ(said(), 1);  // still failing: not said again

  log_.runStarting({}, true);
  log_.print(u"good");
  log_.runEnded();  // the default file works
  log_.runStarting({}, true);
  ASSERT_TRUE(log_.optionLogPath(bad));
  log_.print(u"c");
  log_.runEnded();
  EXPECT_EQ(said(), 2);
}

}  // namespace
}  // namespace vorn::ui
