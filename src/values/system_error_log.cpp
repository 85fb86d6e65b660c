// The system error log: a small line file kept in memory between entries.
#include "values/system_error_log.h"
#include <algorithm>
#include <cstdio>

namespace vorn {

namespace {

constexpr size_t kMaxLines = 100;
constexpr char16_t kClearCommand[] = u"CLEAR_SYSERR";

Text timeStamp(const platform::LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d %02d:%02d  ", t.year % 100, t.month, t.day,
                t.hour, t.minute);
  return fromUtf8(buffer);
}

// One entry is one line of the file, whatever the text holds.
Text singleLine(TextView text) {
  Text line(text);
  std::replace(line.begin(), line.end(), u'\r', u' ');
  std::replace(line.begin(), line.end(), u'\n', u' ');
  return line;
}

}  // namespace

SystemErrorLog::SystemErrorLog(PathSource path, Clock clock)
    : path_(std::move(path)), clock_(std::move(clock)) {}

void SystemErrorLog::load(const Text& path) {
  lines_.clear();
  Bytes bytes;
  if (!platform::readFileBytes(path, bytes)) decodeText(bytes, lines_);
  loaded_ = true;
  loadedPath_ = path;
  loadedStamp_ = platform::fileStamp(path);
}

void SystemErrorLog::write(TextView text) {
  std::lock_guard lock(mutex_);
  if (text == kClearCommand) {
    lines_.clear();
    loaded_ = false;
    return;
  }
  // The copy in memory stands for one file as last seen: when the current
  // directory moved, or another instance wrote the file, read it again
  // rather than overwrite it.
  Text path = path_();
  if (!loaded_ || path != loadedPath_ || platform::fileStamp(path) != loadedStamp_) load(path);

  Text line = timeStamp(clock_()) + singleLine(text);
  if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) return;
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.end() - (kMaxLines - 1));
  lines_.push_back(std::move(line));
  platform::replaceFileBytes(path, encodeText(lines_, kEncodingAuto));
  loadedStamp_ = platform::fileStamp(path);
}

SystemErrorLog& systemErrorLog() {
  static SystemErrorLog log([] { return platform::fullPath(u"SYSERR.LOG"); }, platform::localNow);
  return log;
}

}  // namespace vorn
