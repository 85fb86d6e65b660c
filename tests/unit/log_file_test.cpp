// The log file: time stamps and modes, the line limit, where lines go when
// the file cannot be written, and several writers sharing one file.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "scratch_folder.h"
#include "ui/log_file.h"

namespace vorn::ui {
namespace {

using test::ScratchFolder;

Text num(int i) { return fromUtf8(std::to_string(i)); }

class LogFileTest : public ::testing::Test {
 protected:
  LogFile::Clock clock() {
    return [this] { return now_; };
  }
  Lines readLines(const Text& path) const {
    Lines lines;
    Bytes bytes;
    if (!platform::readFileBytes(path, bytes)) decodeText(bytes, lines);
    return lines;
  }
  test::ScratchFolder folder_;
  platform::LocalDateTime now_{2026, 3, 4, 5, 6, 7};
};

struct ModeCase {
  int mode;
  Lines expected;  // the old line "old" is in the file before
};

class LogFileModeTest : public LogFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LogFileModeTest, StampsAndStart) {
  Text path = folder_.file(u"VORN.LOG");
  folder_.write(u"VORN.LOG", "old\r\n");
  LogFile log(clock());
  (void)log.setPath(path);
  log.setMode(GetParam().mode);
  log.write(u"hello");
  (void)log.flush();
  EXPECT_EQ(readLines(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LogFileModeTest,
    ::testing::Values(ModeCase{0, {u"old", u"26/03/04 05:06  hello"}},
                      ModeCase{1, {u"old"}},
                      ModeCase{2, {u"old", u"hello"}},
                      ModeCase{3, {u"old", u"26/03/04 05:06:07  hello"}},
                      ModeCase{4, {u"26/03/04 05:06  hello"}},
                      ModeCase{5, {u"old"}},
                      ModeCase{6, {u"hello"}},
                      ModeCase{7, {u"26/03/04 05:06:07  hello"}}));

TEST_F(LogFileTest, FileIsUtf8WithCrLfAndNoMark) {
  Text path = folder_.file(u"VORN.LOG");
  LogFile log(clock());
  (void)log.setPath(path);
  log.setMode(kLogNoStamp);
  log.write(u"é");
  log.write(u"b");
  (void)log.flush();
  Bytes bytes;
  ASSERT_FALSE(platform::readFileBytes(path, bytes));
  EXPECT_EQ(bytes, "\xC3\xA9\r\nb\r\n");
}

// A fresh start replaces the file only at the first flush; later flushes
// append to what is there, including another writer's lines.
TEST_F(LogFileTest, FreshStartReplacesOnceThenAppends) {
  Text path = folder_.file(u"VORN.LOG");
  folder_.write(u"VORN.LOG", "old\r\n");
  LogFile log(clock());
  (void)log.setPath(path);
  log.setMode(kLogFresh | kLogNoStamp);
  EXPECT_FALSE(log.flush().wrote);  // nothing new: the old log stays
  EXPECT_EQ(readLines(path), Lines{u"old"});
  log.write(u"a");
  (void)log.flush();
  folder_.write(u"VORN.LOG", "a\r\nother\r\n");
  log.write(u"b");
  (void)log.flush();
  EXPECT_EQ(readLines(path), (Lines{u"a", u"other", u"b"}));
}

struct LimitCase {
  int limit;
  int oldLines;  // in the file before
  int printed;
  size_t expectedCount;
  int expectedFirst;  // number of the first line kept; old lines count from -oldLines
};

class LogFileLimitTest : public LogFileTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LogFileLimitTest, KeepsTheNewestLines) {
  const LimitCase& c = GetParam();
  Text path = folder_.file(u"VORN.LOG");
  Lines old;
  for (int i = -c.oldLines; i < 0; ++i) old.push_back(num(i));
  ASSERT_FALSE(platform::replaceFileBytes(path, encodeText(old, kEncodingUtf8)));
  LogFile log(clock());
  (void)log.setPath(path);
  log.setMode(kLogNoStamp);
  log.setLimit(c.limit);
  for (int i = 0; i < c.printed; ++i) log.write(num(i));
  (void)log.flush();
  Lines lines = readLines(path);
  ASSERT_EQ(lines.size(), c.expectedCount);
  EXPECT_EQ(lines.front(), num(c.expectedFirst));
  EXPECT_EQ(lines.back(), num(c.printed - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LogFileLimitTest,
    ::testing::Values(LimitCase{1, 3, 5, 1, 4},
                      LimitCase{3, 2, 2, 3, -1},
                      LimitCase{0, 0, 2005, 2000, 5},           // 0 stands for 2000
                      LimitCase{-5, 10, 1, 11, -10},
                      LimitCase{1000000000, 50, 20, 70, -50}));

TEST_F(LogFileTest, OverlongLineIsCutInTheFile) {
  Text path = folder_.file(u"VORN.LOG");
  LogFile log(clock());
  (void)log.setPath(path);
  log.setMode(kLogNoStamp);
  log.write(Text(100000, u'x'));
  log.write(Text(kMaxLogFileLine, u'y'));
  (void)log.flush();
  Lines lines = readLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Text(kMaxLogFileLine, u'x') + u"...");
  EXPECT_EQ(lines[1], Text(kMaxLogFileLine, u'y'));
}

// Lines that cannot be written stay due and reach the file once it can be
// written; nothing already in a file is overwritten meanwhile.
TEST_F(LogFileTest, MissingFolderKeepsTheLinesDue) {
  Text path = folder_.file(u"later\\VORN.LOG");
  LogFile log(clock());
  (void)log.setPath(path);
  log.setMode(kLogNoStamp);
  log.write(u"one");
  LogFlushResult result = log.flush();
  EXPECT_TRUE(result.failed);
  EXPECT_FALSE(result.wrote);
  EXPECT_EQ(log.dueLines(), Lines{u"one"});
  ASSERT_TRUE(platform::createDirectories(folder_.file(u"later")));
  log.write(u"two");
  EXPECT_TRUE(log.flush().wrote);
  EXPECT_EQ(readLines(path), (Lines{u"one", u"two"}));
  EXPECT_TRUE(log.dueLines().empty());
}

TEST_F(LogFileTest, PathUnderAFileFails) {
  folder_.write(u"plain", "x");
  LogFile log(clock());
  (void)log.setPath(folder_.file(u"plain\\VORN.LOG"));
  log.write(u"one");
  EXPECT_TRUE(log.flush().failed);
}

TEST_F(LogFileTest, IdleFlushWaitsForTheNextMinute) {
  Text path = folder_.file(u"VORN.LOG");
  LogFile log(clock());
  (void)log.setPath(path);
  log.setMode(kLogNoStamp);
  log.write(u"a");
  EXPECT_FALSE(log.flushIfMinuteChanged().wrote);  // the minute the log began
  now_.minute = 7;
  EXPECT_TRUE(log.flushIfMinuteChanged().wrote);
  log.write(u"b");
  now_.second = 59;
  EXPECT_FALSE(log.flushIfMinuteChanged().wrote);
  now_.hour = 6;  // same minute number, another hour
  EXPECT_TRUE(log.flushIfMinuteChanged().wrote);
  EXPECT_EQ(readLines(path), (Lines{u"a", u"b"}));
}

TEST_F(LogFileTest, NewPathTakesTheDueLinesToTheOldFileFirst) {
  LogFile log(clock());
  (void)log.setPath(folder_.file(u"first.log"));
  log.setMode(kLogNoStamp);
  log.write(u"a");
  (void)log.setPath(folder_.file(u"second.log"));
  log.write(u"b");
  (void)log.flush();
  EXPECT_EQ(readLines(folder_.file(u"first.log")), Lines{u"a"});
  EXPECT_EQ(readLines(folder_.file(u"second.log")), Lines{u"b"});
}

// Two instances (here two threads with a log each) share one file: each
// flush adds its own new lines to what the other wrote.
TEST_F(LogFileTest, TwoWritersLoseNoLine) {
  Text path = folder_.file(u"VORN.LOG");
  constexpr int kLines = 300;
  auto writer = [&](char16_t tag) {
    LogFile log(clock());
    (void)log.setPath(path);
    log.setMode(kLogNoStamp);
    for (int i = 0; i < kLines; ++i) {
      log.write(Text(1, tag) + num(i));
      if (i % 7 == 0) (void)log.flush();
    }
    (void)log.flush();
  };
  std::thread a(writer, u'a'), b(writer, u'b');
  a.join();
  b.join();
  Lines lines = readLines(path);
  ASSERT_EQ(lines.size(), 2u * kLines);
  for (char16_t tag : {u'a', u'b'}) {
    int next = 0;
    for (const Text& line : lines) {
      if (line[0] == tag) {
        EXPECT_EQ(line, Text(1, tag) + num(next++));
      }
    }
    EXPECT_EQ(next, kLines);
  }
}

}  // namespace
}  // namespace vorn::ui
