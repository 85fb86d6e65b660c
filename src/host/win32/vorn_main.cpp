// Entry point of vorn.exe.
#include <windows.h>
#include <shellapi.h>
#include <vector>
#include "host/win32/startup.h"
#include "platform/win32/wide.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<vorn::Text> arguments;
  for (int i = 1; argv && i < count; ++i) arguments.push_back(vorn::platform::fromWide(argv[i], wcslen(argv[i])));
  if (argv) LocalFree(argv);
  return vorn::host::runProgram(instance, arguments);
}
