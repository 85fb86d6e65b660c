// SYSERR.LOG: stamped lines, no duplicates, the 100-line limit, the clear
// command, and never overwriting lines someone else wrote.
#include <gtest/gtest.h>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>
#include "values/system_error_log.h"
#include "values/formula_calculator.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under the temporary folder and a clock the test sets by
// hand.
class SystemErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    folder_ = fs::temp_directory_path() / ("vorn_syserr_" + std::to_string(seed()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  Text pathIn(const char* name) const { return (folder_ / name).u16string(); }

  static Lines readLines(const Text& path) {
    Bytes bytes;
    Lines lines;
    // Both file helpers return false on success. A missing or unreadable file leaves the lines
    // empty.
    if (!platform::readFileBytes(path, bytes)) decodeText(bytes, lines);
    return lines;
  }
  static void writeLines(const Text& path, const Lines& lines) {
    ASSERT_FALSE(platform::replaceFileBytes(path, encodeText(lines, kEncodingUtf8)));
  }

  // A log on a fixed file whose clock the test moves.
  SystemErrorLog logAt(const Text& path) {
    // The path and clock are asked again on every write, which later tests rely on. Capturing this
    // ties the log to the fixture's lifetime.
    return SystemErrorLog([path] { return path; }, [this] { return now_; });
  }

  fs::path folder_;
  platform::LocalDateTime now_{2026, 12, 3, 1, 5, 59};
};

TEST_F(SystemErrorLogTest, AppendsStampedLinesOnce) {
  Text path = pathIn("SYSERR.LOG");
  SystemErrorLog log = logAt(path);
  log.write(u"first");
  log.write(u"first");  // the same line again: kept once
  now_.minute = 6;
  log.write(u"first");  // a minute later it is a new line
  // The line break becomes two spaces so the entry stays on one line.
  log.write(u"two\r\nlines");
  // The stamp drops seconds, so the clock's 59 seconds never show.
  EXPECT_EQ(readLines(path), (Lines{u"26/12/03 01:05  first", u"26/12/03 01:06  first",
                                    u"26/12/03 01:06  two  lines"}));
}

TEST_F(SystemErrorLogTest, KeepsTheNewestHundredLinesAndWhatWasThere) {
  Text path = pathIn("SYSERR.LOG");
  writeLines(path, {u"old 1", u"old 2"});
  SystemErrorLog log = logAt(path);
  log.write(u"e1");
  EXPECT_EQ(readLines(path), (Lines{u"old 1", u"old 2", u"26/12/03 01:05  e1"}));
  // Two old lines plus 105 entries make 107. The seven oldest go, old 1, old 2 and e1 to e5, so e6
  // comes first.
  for (int i = 2; i <= 105; ++i) log.write(u"e" + fromUtf8(std::to_string(i)));
  Lines lines = readLines(path);
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front(), u"26/12/03 01:05  e6");
  EXPECT_EQ(lines.back(), u"26/12/03 01:05  e105");
}

TEST_F(SystemErrorLogTest, ClearDropsTheCopyAndWritesNothing) {
  Text path = pathIn("SYSERR.LOG");
  SystemErrorLog log = logAt(path);
  log.write(u"a");
  // The command itself never reaches the file, and the line already there stays.
  log.write(u"CLEAR_SYSERR");
  EXPECT_EQ(readLines(path), Lines{u"26/12/03 01:05  a"});
  log.write(u"b");
  EXPECT_EQ(readLines(path), (Lines{u"26/12/03 01:05  a", u"26/12/03 01:05  b"}));
}

TEST_F(SystemErrorLogTest, LinesWrittenByAnotherInstanceSurvive) {
  Text path = pathIn("SYSERR.LOG");
  SystemErrorLog log = logAt(path);
  log.write(u"mine");
  // Another writer replaces the file between two writes. The next write appends to what is on
  // disk, not to what this log wrote.
  writeLines(path, {u"26/12/03 01:05  mine", u"theirs", u"and more of theirs"});
  log.write(u"mine again");
  EXPECT_EQ(readLines(path), (Lines{u"26/12/03 01:05  mine", u"theirs", u"and more of theirs",
                                    u"26/12/03 01:05  mine again"}));
}

TEST_F(SystemErrorLogTest, AFolderChangeNeverCarriesLinesOver) {
  fs::create_directories(folder_ / "one");
  fs::create_directories(folder_ / "two");
  Text one = pathIn("one/SYSERR.LOG"), two = pathIn("two/SYSERR.LOG");
  writeLines(two, {u"kept in two"});
  Text current = one;
  SystemErrorLog log([&current] { return current; }, [this] { return now_; });
  log.write(u"in one");
  // The path is read again, so this entry goes to two after that file's own line, and nothing from
  // one follows it.
  current = two;
  log.write(u"in two");
  EXPECT_EQ(readLines(one), Lines{u"26/12/03 01:05  in one"});
  EXPECT_EQ(readLines(two), (Lines{u"kept in two", u"26/12/03 01:05  in two"}));
}

TEST_F(SystemErrorLogTest, AnUnwritableFileIsIgnored) {
  Text path = pathIn("no such folder/SYSERR.LOG");
  SystemErrorLog log = logAt(path);
  // The folder is missing, so the write fails without an error reaching the caller and creates
  // nothing.
  log.write(u"lost quietly");
  EXPECT_FALSE(platform::fileExists(path));
}

TEST_F(SystemErrorLogTest, ThreadsLoseNoLine) {
  Text path = pathIn("SYSERR.LOG");
  SystemErrorLog log = logAt(path);
  std::vector<std::thread> threads;
  // Four threads of 20 distinct texts give 80 lines, under the 100 limit and never duplicates, so
  // any lost line shows in the count.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 20; ++i)
        log.write(fromUtf8("thread " + std::to_string(t) + " entry " + std::to_string(i)));
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(readLines(path).size(), 80u);
}

// The calculator's non-quiet path: the error box and SYSERR.LOG in the
// current directory.
class NonQuietCalculationTest : public SystemErrorLogTest {
 protected:
  void SetUp() override {
    SystemErrorLogTest::SetUp();
    saved_ = platform::currentDirectory();
    // SYSERR.LOG goes to the current directory, so the test moves that directory into its own
    // folder. The error box hook records every text shown.
    ASSERT_TRUE(platform::setCurrentDirectory(folder_.u16string()));
    formula::setErrorBox([this](TextView text) { shown_.emplace_back(text); });
  }
  void TearDown() override {
    // The hook and the directory are put back before the base removes the folder.
    formula::setErrorBox(nullptr);
    platform::setCurrentDirectory(saved_);
    SystemErrorLogTest::TearDown();
  }

  Text saved_;
  std::vector<Text> shown_;
};

TEST_F(NonQuietCalculationTest, EachErrorIsShownAndLogged) {
  // The formula is shown trimmed and uppercased. This one raises two errors, each shown and logged
  // in that order.
  EXPECT_EQ(formula::calculate(u" abs 5 ", false), formula::kErrorResult);
  const std::vector<Text> expected{u"構文解析処理: kukonidat関数内に矛盾あり :ABS 5",
                                   u"構文解析処理: 計算式に矛盾あり :ABS 5"};
  EXPECT_EQ(shown_, expected);
  Lines lines = readLines(pathIn("SYSERR.LOG"));
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // 16 is the stamp's length: eight for the date, a space, five for the time and two spaces.
    EXPECT_EQ(lines[i].size(), 16 + expected[i].size());
    EXPECT_EQ(lines[i].substr(16), expected[i]);
  }
}

TEST_F(NonQuietCalculationTest, QuietAndValidFormulasStaySilent) {
  // Quiet mode returns the error result with no box or log, and a valid formula touches neither,
  // so no file appears.
  EXPECT_EQ(formula::calculate(u"2 3", true), formula::kErrorResult);
  EXPECT_EQ(formula::calculate(u"2+3", false), 5);
  EXPECT_TRUE(shown_.empty());
  EXPECT_FALSE(platform::fileExists(pathIn("SYSERR.LOG")));
}

}  // namespace
}  // namespace vorn
