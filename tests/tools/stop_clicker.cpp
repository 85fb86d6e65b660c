// Benchmark tool: waits for vorn.exe's STOP window, optionally a little
// longer, then presses BtnStop and prints the moment of the press as Unix
// milliseconds ("click MS"), on the clock `date +%s%3N` reads.
//   stop_clicker [--delay MS] [--timeout MS]
#include <windows.h>
#include <cstdio>
#include <string>
#include "other_window.h"

namespace {

HWND findVisible(const wchar_t* cls) {
  HWND hwnd = nullptr;
  while ((hwnd = FindWindowExW(nullptr, hwnd, cls, nullptr)) != nullptr)
    if (IsWindowVisible(hwnd)) return hwnd;
  return nullptr;
}

long long unixMs() {
  FILETIME ft;
  GetSystemTimePreciseAsFileTime(&ft);
  ULARGE_INTEGER t;
  t.LowPart = ft.dwLowDateTime;
  t.HighPart = ft.dwHighDateTime;
  return static_cast<long long>((t.QuadPart - 116444736000000000ULL) / 10000ULL);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  DWORD delay = 0, timeout = 20000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::wstring flag = argv[i];
    if (flag == L"--delay") delay = wcstoul(argv[i + 1], nullptr, 10);
    else if (flag == L"--timeout") timeout = wcstoul(argv[i + 1], nullptr, 10);
  }
  const ULONGLONG end = GetTickCount64() + timeout;
  HWND stop = nullptr;
  while (!(stop = findVisible(L"TFTeisi"))) {
    if (GetTickCount64() >= end) {
      std::fputs("stop_clicker: no STOP window\n", stderr);
      return 2;
    }
    Sleep(10);
  }
  Sleep(delay);
  HWND button = FindWindowExW(stop, nullptr, L"Button", nullptr);
  if (!button) return 2;
  long long at = unixMs();
  PostMessageW(button, BM_CLICK, 0, 0);
  std::printf("click %lld\n", at);
  std::fflush(stdout);
  return 0;
}
