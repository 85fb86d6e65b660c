// Test driver: a run of the log window, the log file and the STOP window
// without the engine, so their own rules can be tested apart from scripts.
// Prints N lines the way PRINT does, shows the STOP window for a run with
// the stop hot key registered, and ends when a
// stop is requested, reporting the stop request level on standard output.
//   log_window_driver [--lines N] [--logfile MODE] [--logpath PATH]
//                     [--loglines N] [--position X Y] [--busy] [--tag TEXT]
//                     [--timeout MS]
// --busy keeps printing until stopped, as a long-running script does; --tag
// replaces the word "line" so two drivers' lines can be told apart.
#include <windows.h>
#include <cstdio>
#include <string>
#include "values/run_control.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/local_time.h"
#include "platform/win32/wide.h"
#include "ui/run_log.h"
#include "ui/win32/log_window.h"
#include "ui/win32/option_position.h"
#include "ui/win32/stop_window.h"

using namespace vorn;

namespace {

struct Options {
  int lines = 10;
  int logFile = -1;
  std::wstring logPath;
  int logLines = -1;
  bool position = false;
  int x = 0, y = 0;
  bool busy = false;
  std::wstring tag = L"line";
  unsigned timeoutMs = 60000;
};

Options parse(int argc, wchar_t** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::wstring flag = argv[i];
    auto next = [&] { return i + 1 < argc ? std::wstring(argv[++i]) : std::wstring(); };
    if (flag == L"--lines") o.lines = std::stoi(next());
    else if (flag == L"--logfile") o.logFile = std::stoi(next());
    else if (flag == L"--logpath") o.logPath = next();
    else if (flag == L"--loglines") o.logLines = std::stoi(next());
    else if (flag == L"--position") {
      o.position = true;
      o.x = std::stoi(next());
      o.y = std::stoi(next());
    } else if (flag == L"--busy") o.busy = true;
    else if (flag == L"--tag") o.tag = next();
    else if (flag == L"--timeout") o.timeoutMs = std::stoul(next());
  }
  return o;
}

void say(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Options options = parse(argc, argv);
  settings::SettingsLocation where = settings::settingsLocation();
  platform::createDirectories(where.folder);
  RunControl& control = runControl();

  ui::RunLog log({where.folder, ui::logFileName(platform::programPath()), {}},
                 platform::localNow);
  ui::win32::LogWindow logWindow(log);
  ui::win32::StopWindow stopWindow(control, nullptr);
  ui::WindowSize stopSize =
      ui::stopSizeSetting(settings::readSetting(where.file, u"SET", u"StopSize"));
  if (!logWindow.create() || !stopWindow.create(&stopSize)) {
    say("driver: windows not created\n");
    return 1;
  }
  logWindow.setTitle(u"log_window_driver");

  // Run start, then the OPTION words, as the compile applies them.
  log.runStarting(ui::readLogSettings(where.file));
  if (options.logFile >= 0) log.optionLogFile(options.logFile);
  if (!options.logPath.empty() && !log.optionLogPath(platform::fromWide(options.logPath))) {
    say("driver: empty log path\n");
    return 1;
  }
  if (options.logLines >= 0) log.optionLogLines(options.logLines);

  ui::win32::StopWindow::Settings stopSettings;
  stopSettings.hideDuringRuns =
      ui::firstFieldIsOne(settings::readSetting(where.file, u"SET", u"StopForm"));
  stopSettings.keepOnTop = ui::firstFieldIsOne(settings::readSetting(where.file, u"SET", u"StayOnTop"));
  control.setStopLevel(0);
  stopWindow.showForRun(u"driver.vrn", POINT{0, 0}, stopSettings);
  settings::HotKey hotKey = settings::parseHotKey(settings::readSetting(where.file, u"SET", u"StopHotKey"),
                                          settings::kStopHotKey.fallback);
  if (!stopWindow.registerStopHotKey(hotKey)) say("driver: stop hot key not registered\n");
  if (options.position) ui::win32::applyOptionPosition(logWindow, stopWindow, options.x, options.y);

  // The executor's rhythm: a pump step when 10 ms have passed.
  uint64_t lastPump = platform::tickMs();
  auto step = [&] {
    uint64_t now = platform::tickMs();
    if (now - lastPump < 10) return;
    lastPump = now;
    platform::pumpMessages();
    log.idle();
  };
  int printed = 0;
  for (; printed < options.lines && !control.stopRequested(); ++printed) {
    log.print(platform::fromWide(options.tag) + u" " + fromUtf8(std::to_string(printed + 1)));
    step();
  }
  platform::pumpMessages();
  say("ready\n");

  const uint64_t end = platform::tickMs() + options.timeoutMs;
  while (!control.stopRequested() && platform::tickMs() < end) {
    if (options.busy) {
      log.print(u"busy " + fromUtf8(std::to_string(++printed)));
      step();
    } else {
      platform::waitPumping(20);
    }
  }
  // Later presses of the hot key still count while the run winds down.
  platform::waitPumping(300);
  int level = control.stopLevel();
  stopWindow.unregisterStopHotKey();
  log.runEnded();
  stopWindow.hideAfterRun();
  std::printf("stop level %d\n", level);
  std::fflush(stdout);
  return control.stopRequested() ? 0 : 3;
}
