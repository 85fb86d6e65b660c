// Benchmark driver: how soon a run with 64 busy script threads ends after
// the STOP button is pressed. Runs, with the log and STOP windows as
// vorn.exe has them, a script whose main body starts 64 threads that count
// for ever and then loops itself; another thread presses BtnStop (a posted
// click) once every thread runs. Prints per run, and as the worst case, the
// time from the press to the end of the engine's run (every thread stopped
// and waited for; before the end-of-run pauses).
// With --main-busy the main body counts for ever too, instead of waiting in
// SLEEP.
//   thread_stop_latency [--runs N] [--delay MS] [--main-busy 1]
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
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
    if (line == u"ready") ready = true;
    log.print(line);
  }
  void scriptError(TextView message, TextView) override {
    std::printf("error: %s\n", toUtf8(message).c_str());
  }
  void readerError(TextView text) override { std::printf("reader: %s\n", toUtf8(text).c_str()); }
  ui::RunLog& log;
  std::atomic<bool> ready{false};
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 5;
  unsigned delay = 200;
  bool mainBusy = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::wstring flag = argv[i];
    if (flag == L"--runs") runs = std::stoi(argv[i + 1]);
    else if (flag == L"--delay") delay = static_cast<unsigned>(std::stoul(argv[i + 1]));
    else if (flag == L"--main-busy") mainBusy = argv[i + 1] == std::wstring(L"1");
  }
  settings::SettingsLocation where = settings::settingsLocation();
  platform::createDirectories(where.folder);
  ui::RunLog log({where.folder, u"THREAD_STOP.LOG", {}}, platform::localNow);
  ui::win32::LogWindow logWindow(log);
  ui::win32::StopWindow stopWindow(runControl(), nullptr);
  if (!logWindow.create() || !stopWindow.create(nullptr)) return 1;
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), uiLanguage());
  const Lines script = {u"OPTION LOGFILE=1",
                        u"PUBLIC RUNNING = 0",
                        u"FOR I = 1 TO 64",
                        u"  THREAD COUNTING(I)",
                        u"NEXT",
                        u"PRINT \"ready\"",
                        u"N = 0",
                        u"WHILE TRUE",
                        mainBusy ? u"  N = N + 1" : u"  SLEEP(0.01)",
                        u"WEND",
                        u"PROCEDURE COUNTING(K)",
                        u"  C = 0",
                        u"  WHILE TRUE",
                        u"    C = C + K",
                        u"  WEND",
                        u"FEND"};

  double worst = 0;
  for (int run = 0; run < runs; ++run) {
    Host host(log);
    log.runStarting({});
    stopWindow.showForRun(u"thread_stop_latency", POINT{0, 0}, {});
    std::atomic<double> pressed{0};
    std::atomic<double> seen{0};
    HWND button = stopWindow.button();
    std::thread presser([&] {
      while (!host.ready) Sleep(5);
      Sleep(delay);
      pressed = nowMs();
      PostMessageW(button, BM_CLICK, 0, 0);
      while (!runControl().stopRequested()) Sleep(1);
      seen = nowMs();
    });
    engine::ScriptResult result = engine.run({u"Z:\\no\\such\\thread_stop.vrn", script, {}, 1}, host);
    double ended = nowMs();
    presser.join();
    stopWindow.hideAfterRun();
    double toEnd = ended - pressed.load();
    worst = std::max(worst, toEnd);
    std::printf("run %d: press to end of run %.1f ms (seen by the main thread after %.1f ms)%s\n", run + 1, toEnd,
                seen.load() - pressed.load(), result.stopped ? "" : " (not stopped)");
  }
  std::printf("worst: press to end of run %.1f ms (target 500 ms)\n", worst);
  std::fflush(stdout);
  return 0;
}
