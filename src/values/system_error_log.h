// SYSERR.LOG: the last 100 errors of the formula calculator, one line each,
// stamped "yy/mm/dd hh:nn  ". The lines are kept in memory and the file is
// rewritten on every entry; failures to read or write it are ignored.
#pragma once
#include <functional>
#include <mutex>
#include "platform/files.h"
#include "platform/local_time.h"
#include "source/text_file.h"

namespace vorn {

class SystemErrorLog {
 public:
  using PathSource = std::function<Text()>;  // full path, asked at every entry
  using Clock = std::function<platform::LocalDateTime()>;

  SystemErrorLog(PathSource path, Clock clock);

  // Appends the stamped text unless exactly that line is already there,
  // dropping the oldest lines beyond the limit. The text "CLEAR_SYSERR"
  // instead drops the copy in memory, so the next entry reads the file again.
  // Safe from any thread.
  void write(TextView text);

 private:
  void load(const Text& path);

  PathSource path_;
  Clock clock_;
  std::mutex mutex_;  // guards everything below
  bool loaded_ = false;
  Text loadedPath_;
  platform::FileStamp loadedStamp_;
  Lines lines_;
};

// The program's log: SYSERR.LOG in the current directory, with local time.
SystemErrorLog& systemErrorLog();

}  // namespace vorn
