// Test tool: sends commands to a running vorn_target through its command
// window (class "VornTargetCommands"), one WM_COPYDATA per argument.
//   target_command [--timeout MS] COMMAND...
// Waits up to MS (default 20000) for the command window. Exit code 0 when
// every command was carried out, 1 when the target refused one (its log says
// why), 2 when there is no target.
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  DWORD timeoutMs = 20000;
  int first = 1;
  if (argc > 2 && std::wcscmp(argv[1], L"--timeout") == 0) {
    timeoutMs = wcstoul(argv[2], nullptr, 10);
    first = 3;
  }
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  HWND target = nullptr;
  while (!(target = FindWindowW(L"VornTargetCommands", nullptr))) {
    if (GetTickCount64() >= end) {
      std::fputs("target_command: no vorn_target is running\n", stderr);
      return 2;
    }
    Sleep(50);
  }
  int status = 0;
  for (int i = first; i < argc; ++i) {
    std::wstring command = argv[i];
    COPYDATASTRUCT data = {0, DWORD(command.size() * sizeof(wchar_t)), command.data()};
    DWORD_PTR reply = 0;
    if (!SendMessageTimeoutW(target, WM_COPYDATA, 0, LPARAM(&data), SMTO_ABORTIFHUNG, 10000,
                             &reply)) {
      std::fputs("target_command: the target did not answer\n", stderr);
      return 2;
    }
    if (!reply) {
      std::fprintf(stderr, "target_command: refused: %ls\n", command.c_str());
      status = 1;
    }
  }
  return status;
}
