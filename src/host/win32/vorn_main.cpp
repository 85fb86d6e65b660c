// Entry point of vorn.exe.
#include <windows.h>
#include "host/command_line.h"
#include "host/win32/startup.h"
#include "platform/win32/wide.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  // Split here rather than by CommandLineToArgvW: shell32 is not loaded for
  // a run that never needs it.
  const wchar_t* line = GetCommandLineW();
  return vorn::host::runProgram(instance, vorn::host::splitCommandLine(vorn::platform::fromWide(line, wcslen(line))));
}
