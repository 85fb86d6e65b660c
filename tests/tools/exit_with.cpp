// Test tool: exits with the code given as its first argument (0 without
// one), after an optional second argument of milliseconds to wait.
#include <windows.h>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc > 2) Sleep(static_cast<DWORD>(_wtoi(argv[2])));
  return argc > 1 ? _wtoi(argv[1]) : 0;
}
