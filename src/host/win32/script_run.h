// Runs scripts in vorn.exe: the engine with the log window, the log file, the
// STOP window and the script message box around it. One per program, made
// once the main window exists; it lives until the program ends.
#pragma once
#include <windows.h>
#include <memory>
#include "builtins/run_services.h"
#include "engine/engine_run.h"
#include "host/main_caption.h"
#include "host/script_spec.h"
#include "host/win32/restart_request.h"
#include "ui/run_log.h"
#include "ui/win32/log_window.h"
#include "ui/win32/stop_window.h"

namespace vorn::host {

class ScriptRunner final : public engine::RunHost,
                           public compiler::OptionEffects,
                           public builtins::RunWindows {
 public:
  // `commandLine`: the program runs this script and exits (mode 2): the
  // STOP window keeps its first size and the play hot key stays free.
  ScriptRunner(HWND mainWindow, bool commandLine);
  ~ScriptRunner() override;
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // False when the log or STOP window could not be made.
  bool create();

  // A start request: ignored (an empty result) while a run is active.
  // `keepMemo`: the log window keeps its lines (a script continued after
  // the restart hand-over).
  engine::ScriptResult run(const ScriptSpec& spec, bool keepMemo = false);

  // The play hot key: pauses or resumes an active run.
  void togglePause();

  ui::win32::LogWindow& logWindow() { return logWindow_; }
  ui::RunLog& runLog() { return log_; }
  ui::win32::StopWindow& stopWindow() { return stopWindow_; }

  // engine::RunHost
  void printLine(TextView line) override;
  void scriptError(TextView message, TextView location) override;
  bool askAbort(TextView message) override;
  void showMessage(TextView message) override;
  void compileStarting(compiler::RunScopedSettings& settings) override;
  void compiled(engine::RunDeclarations& declarations) override;
  void readerError(TextView text) override;
  void cleanUp() override;
  builtins::RunServices services() override { return {.windows = this, .threads = nullptr, .power = &power_}; }

  // compiler::OptionEffects
  void keepStopWindowOnTop() override;
  void releaseStopHotKey() override;
  void placeStopWindow(int32_t x, int32_t y) override;
  void clearFileLog() override {}  // the log drops its lines when mode or path change
  void setLogFileMode(int32_t mode) override { log_.optionLogFile(mode); }
  Text resolveLogPath(TextView path) override;

  // builtins::RunWindows
  void logPrint(bool show, std::optional<builtins::WindowPoint> topLeft,
                std::optional<builtins::WindowPoint> size) override;
  void stopForm(bool show, std::optional<builtins::WindowPoint> topLeft) override;
  uintptr_t programWindow(builtins::ProgramWindow which) const override;
  builtins::DialogSettings dialogSettings() const override;

 private:
  static void idleStep();
  Text dialogCaption() const;

  HWND mainWindow_;
  bool commandLine_;
  Text settingsFile_;
  ui::RunLog log_;
  ui::win32::LogWindow logWindow_;
  ui::win32::StopWindow stopWindow_;
  MainCaption runCaption_;  // GET_VORN_NAME, the default INI file
  engine::Engine engine_;
  Text mainCaption_ = u"VORN";
  Text dialogTitle_;  // OPTION DLGTITLE of the running script
  compiler::FontSetting dialogFont_;  // DefaultFont, or OPTION DEFAULTFONT
  bool dialogNoForm_ = false, fixBalloon_ = false;
  bool keepMemo_ = false;
  RestartingPowerControl power_;  // POFF, with the restart hand-over
};

}  // namespace vorn::host
