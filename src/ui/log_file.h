// The log file (VORN.LOG): every PRINT line and error report, time-stamped,
// kept to the line limit. Lines collect in memory and reach the file at a
// flush (end of a run, and at most once a minute from the idle pump).
//
// Several instances may log to one file. A flush therefore never writes its
// own memory over the file: under a lock named after the path it reads the
// file as it is now, appends the lines added since the last flush, trims to
// the limit and writes. While the mode says not to load the old log, the
// first flush replaces the file instead.
//
// Main thread only (script threads hand their lines over first).
#pragma once
#include <deque>
#include <functional>
#include "platform/files.h"
#include "platform/local_time.h"
#include "source/text_file.h"

namespace vorn::ui {

// OPTION LOGFILE: bits 0-1 pick the time stamp, bit 2 starts from an empty log.
enum LogFileModeBits : int {
  kLogStampMinutes = 0,  // "yy/mm/dd hh:nn  "
  kLogOff = 1,
  kLogNoStamp = 2,
  kLogStampSeconds = 3,  // "yy/mm/dd hh:nn:ss  "
  kLogStampMask = 3,
  kLogFresh = 4,
};

// A longer text is cut to this many characters and "..." in the file only.
inline constexpr size_t kMaxLogFileLine = 64000;

struct LogFlushResult {
  bool wrote = false;   // the file was written
  bool failed = false;  // lines were due but could not be written; they stay due
  platform::FileError error;
};

class LogFile {
 public:
  using Clock = std::function<platform::LocalDateTime()>;

  explicit LogFile(Clock clock);

  // A different path first flushes what is due to the old one.
  LogFlushResult setPath(Text path);
  const Text& path() const { return path_; }

  // A limit below 1 gives the default 2000.
  void setLimit(int lines);
  int limit() const { return static_cast<int>(limit_); }

  // Setting bit 2 drops the lines not yet written and makes the next flush
  // replace the file.
  void setMode(int mode);
  int mode() const { return mode_; }

  void write(TextView text);

  // Writes the due lines, if any (three attempts 100 ms apart, pumping).
  LogFlushResult flush();
  // Flushes when the clock's minute differs from the last flush's.
  LogFlushResult flushIfMinuteChanged();

  // Lines added since the last successful flush, oldest first.
  Lines dueLines() const { return Lines(due_.begin(), due_.end()); }

 private:
  Text stamp(const platform::LocalDateTime& now) const;
  static long long minuteKey(const platform::LocalDateTime& t);

  Clock clock_;
  Text path_;
  size_t limit_ = 2000;
  int mode_ = 0;
  bool replaceAtFlush_ = false;
  // A deque: once it holds the limit, every line drops the oldest, which a
  // vector would pay for by moving all the others (a PRINT then cost
  // milliseconds at a limit of 100000).
  std::deque<Text> due_;
  long long lastFlushMinute_ = -1;
};

}  // namespace vorn::ui
