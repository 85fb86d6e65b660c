// Benchmark driver: how soon a run stops after the STOP button is pressed.
// Runs a script that loops for ever printing, with the log and STOP windows
// as vorn.exe has them; another thread presses BtnStop (a posted click, as
// input arrives) after a delay. Prints, per run and as the worst case, the
// time from the press to the start of the last statement that ran, and to
// the end of the engine's run (before the end-of-run pauses).
//   stop_latency [--runs N] [--delay MS] [--loglines N]
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include "platform/language.h"
#include "engine/engine_run.h"
#include "values/run_control.h"
#include "settings/settings_location.h"
#include "platform/files.h"
#include "platform/local_time.h"
#include "ui/run_log.h"
#include "ui/win32/log_window.h"
#include "ui/win32/stop_window.h"

using namespace vorn;

namespace {

double nowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Host : engine::RunHost {
  explicit Host(ui::RunLog& log) : log(log) {}
  void printLine(TextView line) override {
    lastStatement = nowMs();
    log.print(line);
  }
  void scriptError(TextView message, TextView) override {
    std::printf("error: %s\n", toUtf8(message).c_str());
  }
  void compiled(engine::RunDeclarations& declarations) override {
    log.optionLogLines(declarations.settings().lineLimit());
  }
  void readerError(TextView text) override { std::printf("reader: %s\n", toUtf8(text).c_str()); }
  ui::RunLog& log;
  double lastStatement = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 10;
  unsigned delay = 300;
  std::wstring logLines = L"2000";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::wstring flag = argv[i];
    if (flag == L"--runs") runs = std::stoi(argv[i + 1]);
    else if (flag == L"--delay") delay = static_cast<unsigned>(std::stoul(argv[i + 1]));
    else if (flag == L"--loglines") logLines = argv[i + 1];
  }
  settings::SettingsLocation where = settings::settingsLocation();
  platform::createDirectories(where.folder);
  ui::RunLog log({where.folder, u"STOP_LATENCY.LOG", {}}, platform::localNow);
  ui::win32::LogWindow logWindow(log);
  ui::win32::StopWindow stopWindow(runControl(), nullptr);
  if (!logWindow.create() || !stopWindow.create(nullptr)) return 1;
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), uiLanguage());
  const Lines script = {u"OPTION LOGFILE=1, LOGLINES=" + Text(logLines.begin(), logLines.end()), u"N = 0", u"WHILE TRUE", u"  N = N + 1", u"  PRINT N", u"WEND"};

  double worstStatement = 0, worstEnd = 0;
  for (int run = 0; run < runs; ++run) {
    Host host(log);
    log.runStarting({});
    stopWindow.showForRun(u"stop_latency", POINT{0, 0}, {});
    std::atomic<double> pressed{0};
    HWND button = stopWindow.button();
    std::thread presser([&] {
      Sleep(delay);
      pressed = nowMs();
      PostMessageW(button, BM_CLICK, 0, 0);
    });
    engine.run({u"Z:\\no\\such\\stop_latency.vrn", script, {}, 1}, host);
    double ended = nowMs();
    presser.join();
    stopWindow.hideAfterRun();
    double toStatement = std::max(0.0, host.lastStatement - pressed.load());
    double toEnd = ended - pressed.load();
    worstStatement = std::max(worstStatement, toStatement);
    worstEnd = std::max(worstEnd, toEnd);
    std::printf("run %d: press to last statement %.1f ms, to end of run %.1f ms\n", run + 1, toStatement, toEnd);
  }
  std::printf("worst: press to last statement %.1f ms, to end of run %.1f ms\n", worstStatement, worstEnd);
  std::fflush(stdout);
  return 0;
}
