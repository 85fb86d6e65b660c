// Bench tool: starts a program and measures the time until a visible
// top-level window of a class appears (polled every millisecond from this
// process), then closes that window and waits for the program to end.
//   window_start_timer CLASS PROGRAM [ARGUMENTS...]
// Prints "shown MS", or "exited MS" when the program ended before its window
// was seen (a program that closes its window at once). Exit code 0, 1 when
// the program could not start or showed nothing within 30 s, 2 for bad
// arguments.
#include <windows.h>
#include <cstdio>
#include <string>

namespace {

double elapsedMs(LARGE_INTEGER start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

HWND visibleWindow(const wchar_t* cls) {
  for (HWND hwnd = FindWindowExW(nullptr, nullptr, cls, nullptr); hwnd;
       hwnd = FindWindowExW(nullptr, hwnd, cls, nullptr))
    if (IsWindowVisible(hwnd)) return hwnd;
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
  for (int i = 3; i < argc; ++i) command += L" \"" + std::wstring(argv[i]) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 1;
  CloseHandle(process.hThread);
  int code = 1;
  while (elapsedMs(start) < 30000) {
    if (HWND hwnd = visibleWindow(argv[1])) {
      std::printf("shown %.0f\n", elapsedMs(start));
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
      code = 0;
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
      std::printf("exited %.0f\n", elapsedMs(start));
      code = 0;
      break;
    }
  }
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  return code;
}
