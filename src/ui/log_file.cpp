// The log file writer.
#include "ui/log_file.h"
#include <cstdio>
#include "platform/named_lock.h"

namespace vorn::ui {

namespace {

// Long enough for another instance's flush (a read and a write with their
// retries); a flush that cannot get the lock keeps its lines for the next one.
constexpr unsigned kLockWaitMs = 5000;

template <typename List>
void keepLast(List& lines, size_t count) {
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - count);
}

}  // namespace

LogFile::LogFile(Clock clock) : clock_(std::move(clock)), lastFlushMinute_(minuteKey(clock_())) {}

LogFlushResult LogFile::setPath(Text path) {
  if (path == path_) return {};
  LogFlushResult result = flush();
  // Lines that could not reach the old file are not moved to the new one.
  due_.clear();
  path_ = std::move(path);
  return result;
}

void LogFile::setLimit(int lines) {
  limit_ = lines > 0 ? static_cast<size_t>(lines) : 2000;
  keepLast(due_, limit_);
}

void LogFile::setMode(int mode) {
  mode_ = mode;
  replaceAtFlush_ = (mode & kLogFresh) != 0;
  if (replaceAtFlush_) due_.clear();
}

Text LogFile::stamp(const platform::LocalDateTime& t) const {
  char buffer[40];
  switch (mode_ & kLogStampMask) {
    case kLogStampMinutes:
      std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d %02d:%02d  ", t.year % 100, t.month,
                    t.day, t.hour, t.minute);
      return fromUtf8(buffer);
    case kLogStampSeconds:
      std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d %02d:%02d:%02d  ", t.year % 100,
                    t.month, t.day, t.hour, t.minute, t.second);
      return fromUtf8(buffer);
    default:
      return {};
  }
}

void LogFile::write(TextView text) {
  if ((mode_ & kLogStampMask) == kLogOff) return;
  Text line = stamp(clock_());
  if (text.size() > kMaxLogFileLine) {
    line.append(text.substr(0, kMaxLogFileLine));
    line += u"...";
  } else {
    line.append(text);
  }
  // The flush trims the file to the limit anyway: older due lines could
  // never survive it.
  while (!due_.empty() && due_.size() >= limit_) due_.pop_front();
  due_.push_back(std::move(line));
}

LogFlushResult LogFile::flush() {
  LogFlushResult result;
  // Without new lines nothing is written, so a fresh start only drops an
  // old log once there is something to put in its place.
  if (due_.empty()) return result;
  if (path_.empty()) {
    result.failed = true;
    result.error.kind = platform::FileFailure::NotFound;
    return result;
  }
  platform::NamedLock lock(platform::lockNameForPath(u"VORN_LOG_", path_), kLockWaitMs);
  if (!lock.held()) {
    result.failed = true;
    result.error.kind = platform::FileFailure::Sharing;
    result.error.message = u"The log file is held by another instance.";
    return result;
  }
  Lines lines;
  if (!replaceAtFlush_ && platform::fileExists(path_)) {
    TextFileStatus read = readTextFile(path_, lines);
    if (read.failed) {
      // Writing now would drop the lines already in the file.
      result.failed = true;
      result.error = read.error;
      return result;
    }
  }
  lines.insert(lines.end(), due_.begin(), due_.end());
  keepLast(lines, limit_);
  TextFileStatus written = writeTextFile(path_, lines, kEncodingUtf8);
  if (written.failed) {
    result.failed = true;
    result.error = written.error;
    return result;
  }
  due_.clear();
  replaceAtFlush_ = false;
  lastFlushMinute_ = minuteKey(clock_());
  result.wrote = true;
  return result;
}

long long LogFile::minuteKey(const platform::LocalDateTime& t) {
  return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60) + t.minute;
}

LogFlushResult LogFile::flushIfMinuteChanged() {
  if (due_.empty()) return {};
  if (minuteKey(clock_()) == lastFlushMinute_) return {};
  return flush();
}

}  // namespace vorn::ui
