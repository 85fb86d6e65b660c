// PRINT, error reports and the log's part of the run lifecycle.
#include "ui/run_log.h"
#include "platform/language.h"
#include "settings/settings.h"
#include "platform/codepage.h"

namespace vorn::ui {

// LogLines is clamped here, and LogFont may come back as nothing. LogPath is kept as stored and
// interpreted only when the path is resolved.
LogSettings readLogSettings(TextView settingsFile) {
  LogSettings settings;
  settings.lineLimit = logLinesSetting(settings::readSetting(settingsFile, u"SET", u"LogLines"));
  settings.font = logFontSetting(settings::readSetting(settingsFile, u"SET", u"LogFont"));
  settings.logPath = settings::readSetting(settingsFile, u"SET", u"LogPath");
  return settings;
}

// settings_ still has an empty LogPath at this point, so the file starts in the settings folder
// under fileName.
RunLog::RunLog(LogPlace place, LogFile::Clock clock)
    : place_(std::move(place)), file_(std::move(clock)) {
  applyPath();
}

Text RunLog::logPath() const {
  return resolveLogPath(overridePath_, settings_.logPath, place_.settingsFolder, place_.fileName,
                        place_.expander);
}

// A failure from setPath is reported through note, the same way as a failed flush.
void RunLog::applyPath() { note(file_.setPath(logPath())); }

void RunLog::setLimit(int lines) {
  // The display and the file get the same limit, so both keep the same number of lines.
  lines = lines > 0 ? lines : kDefaultLogLines;
  display_.setLimit(lines);
  file_.setLimit(lines);
}

void RunLog::runStarting(const LogSettings& settings, bool keepMemo) {
  // Stored before applyPath so that the new LogPath is used. The override is cleared before the
  // path is applied for the same reason.
  settings_ = settings;
  if (view_) view_->hideLog();
  display_.startRun(keepMemo);
  if (view_) view_->memoUpdatePending();
  showOnPrint_ = true;
  // Mode 0 at every start; OPTION LOGFILE may change it afterwards.
  file_.setMode(0);
  overridePath_.clear();
  applyPath();
  setLimit(settings.lineLimit);
  if (view_) view_->applyFont(settings.font);
}

void RunLog::runEnded() {
  note(file_.flush());
  // Undoes OPTION LOGLINES. The path is set again only when an override changed it.
  setLimit(settings_.lineLimit);
  if (!overridePath_.empty()) {
    overridePath_.clear();
    applyPath();
  }
}

void RunLog::idle() { note(file_.flushIfMinuteChanged()); }

void RunLog::optionLogFile(int mode) { file_.setMode(mode); }

bool RunLog::optionLogPath(TextView value) {
  // Interpreted like the setting. An empty result keeps the current override and path.
  Text path = interpretLogPath(value, place_.fileName, place_.expander);
  if (path.empty()) return false;
  overridePath_ = std::move(path);
  applyPath();
  return true;
}

void RunLog::optionLogLines(int lines) { setLimit(lines); }

void RunLog::print(TextView text) {
  display_.append(text);
  file_.write(text);
  if (view_) {
    view_->memoUpdatePending();
    if (showOnPrint_) view_->showForPrint();
  }
}

// Error reports never touch the display or the view.
void RunLog::reportError(TextView fullText) { file_.write(fullText); }

// An unattended run must not block on a dialog: a log file that cannot be
// written is said once in the window, and again only after it worked.
void RunLog::note(const LogFlushResult& result) {
  // A successful write lets the next failure be said again. A failure that was already said stays
  // silent.
  if (result.wrote) failureSaid_ = false;
  if (!result.failed || failureSaid_) return;
  failureSaid_ = true;
  Text line = japaneseUi() ? u"ログファイルに書き込めません: " : u"Log file cannot be written: ";
  line += file_.path();
  if (!result.error.message.empty()) line += u" (" + result.error.message + u")";
  display_.append(line);
  if (view_) {
    view_->memoUpdatePending();
    if (showOnPrint_) view_->showForPrint();
  }
}

}  // namespace vorn::ui
