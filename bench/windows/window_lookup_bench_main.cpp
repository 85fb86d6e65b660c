// The cost of GETID's lookup (snapshot, filter and passes, one attempt, no
// waits) against a plain loop that enumerates the same windows and reads
// their titles and classes. Run with the target's windows open; prints the
// number of windows seen, each side's time per call (best of the rounds)
// and the ratio.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "builtins/run_services.h"
#include "builtins/windows/window_search.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Plain {
  int windows = 0;
  size_t characters = 0;
};

BOOL CALLBACK readOne(HWND window, LPARAM param) {
  auto& plain = *reinterpret_cast<Plain*>(param);
  wchar_t title[301], cls[301];
  const int t = GetWindowTextW(window, title, 301);
  const int c = GetClassNameW(window, cls, 301);
  plain.characters += size_t(t > 0 ? t : 0) + size_t(c > 0 ? c : 0);
  ++plain.windows;
  return TRUE;
}

// The same loop asking each window for its text by message, as a reader of
// other programs' controls must: a window that does not answer holds it up.
BOOL CALLBACK askOne(HWND window, LPARAM param) {
  auto& plain = *reinterpret_cast<Plain*>(param);
  wchar_t title[301] = {}, cls[301];
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 301, reinterpret_cast<LPARAM>(title), SMTO_ABORTIFHUNG | SMTO_BLOCK, 300,
                      &copied);
  const int c = GetClassNameW(window, cls, 301);
  plain.characters += size_t(copied) + size_t(c > 0 ? c : 0);
  ++plain.windows;
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int calls = argc > 1 ? _wtoi(argv[1]) : 200;
  const std::u16string title = argc > 2 ? std::u16string(argv[2], argv[2] + wcslen(argv[2])) : u"NO SUCH WINDOW";
  const vorn::builtins::RunServices services;
  const std::function<bool()> never = [] { return false; };
  double bestPlain = 1e9, bestLookup = 1e9, bestAsked = 1e9;
  Plain plain;
  uintptr_t found = 0;
  for (int round = 0; round < 5; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
      plain = Plain();
      EnumWindows(readOne, reinterpret_cast<LPARAM>(&plain));
    }
    bestPlain = std::min(bestPlain, secondsSince(start) / calls);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) found = vorn::builtins::windows::searchWindow(title, u"", std::nullopt, services, never);
    bestLookup = std::min(bestLookup, secondsSince(start) / calls);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
      Plain asked;
      EnumWindows(askOne, reinterpret_cast<LPARAM>(&asked));
    }
    bestAsked = std::min(bestAsked, secondsSince(start) / calls);
  }
  std::printf("windows %d, found %s\n", plain.windows, found ? "yes" : "no");
  std::printf("plain loop  %8.1f us per call\n", bestPlain * 1e6);
  std::printf("lookup      %8.1f us per call\n", bestLookup * 1e6);
  std::printf("ratio       %8.2f\n", bestLookup / bestPlain);
  std::printf("plain loop, titles by WM_GETTEXT %8.1f us per call\n", bestAsked * 1e6);
  return 0;
}
