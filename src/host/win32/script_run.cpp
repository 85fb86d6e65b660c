// Script runs in vorn.exe. The order of a run is the engine's; this file adds
// what the windows do around it: the STOP window and stop hot key before the
// compile, the log's reset when the compile starts, the OPTION words that
// act on windows, and the pauses and hiding at the end.
#include "host/win32/script_run.h"
#include "builtins/input/input_lock.h"
#include "compiler/static_check.h"
#include "engine/error_text.h"
#include "values/run_control.h"
#include "settings/hot_key_table.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/local_time.h"
#include "platform/path_text.h"
#include "platform/win32/wide.h"
#include "ui/log_settings.h"
#include "ui/win32/option_position.h"
#include "ui/win32/program_message.h"
#include "ui/win32/script_message_box.h"
#include "values/convert.h"

namespace vorn::host {

using namespace settings;

namespace {

ScriptRunner* activeRunner = nullptr;  // the idle step's target

// The end of a run: pump this many times with this pause in between, so
// the last window changes are seen before the windows go.
constexpr int kEndPumps = 11;
constexpr int kCommandLineEndPumps = 2;
constexpr unsigned kEndPumpPauseMs = 20;
constexpr unsigned kPauseStepMs = 50;

std::optional<Text> evaluatedText(GlobalStore& globals, TextView expression) {
  engine::CompileTimeEvaluator evaluator(defaultRunState(), uiLanguage());
  evaluator.useGlobals(globals);
  Value value;
  Text error, text;
  if (!evaluator.evaluate(expression, value, error) || !toText(value, text)) return std::nullopt;
  return text;
}

}  // namespace

ScriptRunner::ScriptRunner(HWND mainWindow, bool commandLine)
    : mainWindow_(mainWindow),
      commandLine_(commandLine),
      settingsFile_(settingsLocation().file),
      log_({settingsLocation().folder, ui::logFileName(platform::programPath()),
            ui::LogPathExpander{
                [this](TextView name) { return evaluatedText(engine_.declarations().globals(), name); },
                [this](TextView text) { return evaluatedText(engine_.declarations().globals(), text); }}},
           platform::localNow),
      logWindow_(log_),
      stopWindow_(runControl(), nullptr),
      engine_(*this, runCaption_, uiLanguage()) {
  engine_.setStaticCheck([](const compiler::CompiledProgram& program, engine::RunDeclarations& run) {
    return compiler::checkBeforeRun({program, run.tables(), run.globals(), run.options()}, true,
                                    uiLanguage());
  });
}

ScriptRunner::~ScriptRunner() {
  if (activeRunner == this) {
    activeRunner = nullptr;
    platform::setPumpHook(nullptr);
  }
}

bool ScriptRunner::create() {
  ui::WindowSize stopSize = ui::stopSizeSetting(readSetting(settingsFile_, u"SET", u"StopSize"));
  if (!logWindow_.create() || !stopWindow_.create(commandLine_ ? nullptr : &stopSize)) return false;
  logWindow_.setMainWindow(mainWindow_);
  activeRunner = this;
  platform::setPumpHook(&ScriptRunner::idleStep);
  return true;
}

// After every pump step: the log's flush once the minute changed, and while
// paused the wait before the next statement.
void ScriptRunner::idleStep() {
  ScriptRunner* runner = activeRunner;
  if (!runner) return;
  runner->log_.idle();
  RunControl& control = runControl();
  // The main window went (the program is ending): the run stops.
  if (platform::quitPending() && control.runActive()) control.pressStopButton();
  while (control.state() == StopWindowState::Paused && !control.stopRequested()) {
    platform::waitPumping(kPauseStepMs);
  }
}

engine::ScriptResult ScriptRunner::run(const ScriptSpec& spec, bool keepMemo) {
  RunControl& control = runControl();
  if (control.runActive()) return {};
  keepMemo_ = keepMemo;

  mainCaption_ = captionOf(spec.path);
  runCaption_.set(mainCaption_);
  logWindow_.setTitle(u"VORN - " + mainCaption_);
  SetWindowTextW(mainWindow_, platform::toWide(mainCaption_).c_str());
  dialogTitle_.clear();

  RECT main = {};
  GetWindowRect(mainWindow_, &main);
  ui::win32::StopWindow::Settings stopSettings;
  stopSettings.hideDuringRuns = ui::firstFieldIsOne(readSetting(settingsFile_, u"SET", u"StopForm"));
  stopSettings.keepOnTop = ui::firstFieldIsOne(readSetting(settingsFile_, u"SET", u"StayOnTop"));
  control.setStopLevel(0);
  stopWindow_.showForRun(mainCaption_, POINT{main.left, main.top}, stopSettings);
  // Another instance may hold the key; the run goes on without it.
  stopWindow_.registerStopHotKey(parseHotKey(readSetting(settingsFile_, u"SET", kStopHotKey.key),
                                             kStopHotKey.fallback));

  engine::ScriptResult result =
      engine_.run({spec.path, {}, spec.parameters, spec.runCount}, *this);

  // A run from the command line ends the program: nobody sees the windows
  // settle, and the pause would be most of an empty script's time. What is
  // left of it lets a reader of the memo (make run follows it) take the last
  // lines; an empty memo has none to take.
  int endPumps = kEndPumps;
  if (commandLine_) endPumps = log_.display().memoLines() > 0 ? kCommandLineEndPumps : 0;
  for (int i = 0; i < endPumps; ++i) {
    platform::pumpMessages();
    Sleep(kEndPumpPauseMs);
  }
  stopWindow_.unregisterStopHotKey();
  stopWindow_.hideAfterRun();
  SetWindowTextW(mainWindow_, platform::toWide(mainCaption_).c_str());
  return result;
}

void ScriptRunner::togglePause() {
  if (!runControl().runActive()) return;
  const bool wasPaused = runControl().state() == StopWindowState::Paused;
  Text caption = stopWindow_.togglePause(mainCaption_);
  // The user gets the keyboard and mouse back while paused; the lock comes
  // back with the run.
  const bool paused = runControl().state() == StopWindowState::Paused;
  if (paused && !wasPaused) builtins::input::suspendInputLock();
  else if (!paused && wasPaused) builtins::input::resumeInputLock();
  SetWindowTextW(mainWindow_, platform::toWide(caption).c_str());
}

void ScriptRunner::printLine(TextView line) { log_.print(line); }

void ScriptRunner::scriptError(TextView message, TextView location) {
  engine::ErrorTexts texts = engine::errorTexts(message, location);
  log_.reportError(texts.logLine);
  // The report is written before the box waits for the user, so an
  // unattended run that is killed at the box keeps it.
  log_.file().flush();
  // The user must be able to answer the box.
  builtins::input::releaseInputLock();
  platform::waitPumping(20);
  ui::win32::showScriptMessage(mainWindow_, dialogCaption(), texts.shown);
}

bool ScriptRunner::askAbort(TextView message) {
  builtins::input::releaseInputLock();
  Text text(message);
  text += japaneseUi() ? u"\r中断しますか？" : u"\rDo you want to abort?";
  return MessageBoxW(mainWindow_, platform::toWide(text).c_str(), nullptr, MB_YESNO | MB_TOPMOST) == IDYES;
}

void ScriptRunner::showMessage(TextView message) {
  ui::win32::showScriptMessage(mainWindow_, dialogCaption(), message);
}

void ScriptRunner::compileStarting(compiler::RunScopedSettings& settings) {
  settings.load([&](TextView section, TextView key) { return readSetting(settingsFile_, section, key); });
  log_.runStarting(ui::readLogSettings(settingsFile_), keepMemo_);
}

void ScriptRunner::compiled(engine::RunDeclarations& declarations) {
  const compiler::RunOptions& options = declarations.options();
  log_.optionLogLines(declarations.settings().lineLimit());
  dialogTitle_ = options.dialogTitle;
  dialogFont_ = declarations.settings().dialogFont();
  dialogNoForm_ = options.dlgNoForm;
  fixBalloon_ = options.fixBalloon;
}

void ScriptRunner::readerError(TextView text) {
  ui::win32::showProgramMessage(mainWindow_, text);
}

void ScriptRunner::cleanUp() { log_.runEnded(); }

void ScriptRunner::keepStopWindowOnTop() { stopWindow_.forceTopmost(); }

void ScriptRunner::releaseStopHotKey() { stopWindow_.unregisterStopHotKey(); }

void ScriptRunner::placeStopWindow(int32_t x, int32_t y) {
  ui::win32::applyOptionPosition(logWindow_, stopWindow_, x, y);
}

Text ScriptRunner::resolveLogPath(TextView path) {
  if (!log_.optionLogPath(path)) return Text();
  return log_.logPath();
}

void ScriptRunner::logPrint(bool show, std::optional<builtins::WindowPoint> topLeft,
                            std::optional<builtins::WindowPoint> size) {
  POINT at = topLeft ? POINT{topLeft->x, topLeft->y} : POINT{};
  SIZE extent = size ? SIZE{size->x, size->y} : SIZE{};
  logWindow_.logPrint(show, topLeft ? &at : nullptr, size ? &extent : nullptr);
}

void ScriptRunner::stopForm(bool show, std::optional<builtins::WindowPoint> topLeft) {
  POINT fallback = {};
  if (!stopWindow_.shownInRun()) {
    // Setting Position: the main window's last place, "left,top".
    Text stored = readSetting(settingsFile_, u"SET", u"Position");
    size_t comma = stored.find(u',');
    if (comma != Text::npos) {
      int left = ui::settingNumber(TextView(stored).substr(0, comma));
      int top = ui::settingNumber(TextView(stored).substr(comma + 1));
      if (left != ui::kNotANumber && top != ui::kNotANumber) fallback = {left, top};
    }
  } else {
    RECT main = {};
    GetWindowRect(mainWindow_, &main);
    fallback = {main.left, main.top};
  }
  POINT at = topLeft ? POINT{topLeft->x, topLeft->y} : POINT{};
  stopWindow_.stopForm(show, topLeft ? &at : nullptr, fallback, commandLine_ ? &mainCaption_ : nullptr);
}

Text ScriptRunner::dialogCaption() const {
  return dialogTitle_.empty() ? u"VORN - " + mainCaption_ : dialogTitle_;
}

builtins::DialogSettings ScriptRunner::dialogSettings() const {
  return {dialogCaption(), dialogFont_.name, dialogFont_.size, dialogNoForm_, fixBalloon_};
}

uintptr_t ScriptRunner::programWindow(builtins::ProgramWindow which) const {
  switch (which) {
    case builtins::ProgramWindow::Main: return reinterpret_cast<uintptr_t>(mainWindow_);
    case builtins::ProgramWindow::Log: return reinterpret_cast<uintptr_t>(logWindow_.hwnd());
    case builtins::ProgramWindow::Stop: return reinterpret_cast<uintptr_t>(stopWindow_.hwnd());
    case builtins::ProgramWindow::Application: return 0;
  }
  return 0;
}

}  // namespace vorn::host
