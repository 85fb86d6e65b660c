// The log as the run lifecycle and the executor drive it: PRINT lines go to
// the display buffer (the log window's memo) and the log file, error reports
// to the file only; the OPTION words LOGFILE, LOGPATH and LOGLINES change it
// for one run.
//
// Main thread only: PRINT from a script thread is handed to the main thread
// before it reaches here.
#pragma once
#include <optional>
#include "ui/display_buffer.h"
#include "ui/log_file.h"
#include "ui/log_path.h"
#include "ui/log_settings.h"

namespace vorn::ui {

// The log window as the log needs it; the Windows build's TUScript.
class LogView {
 public:
  virtual ~LogView() = default;
  virtual void memoUpdatePending() = 0;  // apply display().takeUpdate() at the next pump step
  virtual void showForPrint() = 0;       // show when hidden, keep it on the desktop
  virtual void hideLog() = 0;
  virtual void applyFont(const std::optional<LogFont>& font) = 0;  // nothing: the default
};

// The settings a run starts from.
struct LogSettings {
  int lineLimit = kDefaultLogLines;
  std::optional<LogFont> font;
  Text logPath;  // setting LogPath as stored
};
LogSettings readLogSettings(TextView settingsFile);

struct LogPlace {
  Text settingsFolder;  // the default folder of the log file
  Text fileName;        // VORN.LOG
  LogPathExpander expander;
};

class RunLog {
 public:
  RunLog(LogPlace place, LogFile::Clock clock);
  void setView(LogView* view) { view_ = view; }

  // Run lifecycle. runStarting comes when the compile starts, before the
  // OPTION words: it hides the window, clears the memo unless kept, makes
  // PRINT show the window again and drops the last run's overrides.
  void runStarting(const LogSettings& settings, bool keepMemo = false);
  void runEnded();  // flush, the setting's limit back, the override gone
  void idle();      // from the idle pump: flush once the minute changed

  // OPTION words. optionLogPath is false when the path comes out empty (the
  // OPTION's error); the others cannot fail.
  void optionLogFile(int mode);
  [[nodiscard]] bool optionLogPath(TextView value);
  void optionLogLines(int lines);  // 0 or below gives 2000

  void print(TextView text);
  void reportError(TextView fullText);  // the file only
  void setShowOnPrint(bool show) { showOnPrint_ = show; }  // LOGPRINT
  bool showOnPrint() const { return showOnPrint_; }

  // The path the file goes to now.
  Text logPath() const;
  int lineLimit() const { return file_.limit(); }

  DisplayBuffer& display() { return display_; }
  LogFile& file() { return file_; }

 private:
  void setLimit(int lines);
  void applyPath();
  void note(const LogFlushResult& result);

  LogPlace place_;
  LogView* view_ = nullptr;
  DisplayBuffer display_;
  LogFile file_;
  LogSettings settings_;
  Text overridePath_;
  bool showOnPrint_ = true;
  bool failureSaid_ = false;
};

}  // namespace vorn::ui
