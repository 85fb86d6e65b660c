// The real power requests. Tests never reach these: they offer their own
// PowerControl through the run's services.
#include <windows.h>
#include "builtins/process/power_control.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::process {

void SystemPowerControl::enableShutdownPrivilege() {
  platform::win32::UniqueHandle token;
  // Without a token that can adjust privileges, the method returns without doing anything.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) return;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // Enables SeShutdownPrivilege on the process token, which shutdown and power-state calls need.
  if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid))
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

void SystemPowerControl::setPowerState(bool sleep, bool force) {
  // sleep TRUE asks for suspend, FALSE for hibernate; force passes straight through.
  SetSystemPowerState(sleep ? TRUE : FALSE, force ? TRUE : FALSE);
}

void SystemPowerControl::monitorPower(int32_t state) {
  // The broadcast uses SMTO_ABORTIFHUNG and a 1000 ms timeout, so a hung window cannot hold the
  // call.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOMMAND, SC_MONITORPOWER, state, SMTO_ABORTIFHUNG, 1000, nullptr);
  // For -1 (monitor on), the display-required execution state also wakes the display.
  if (state == -1) SetThreadExecutionState(ES_DISPLAY_REQUIRED);
}

void SystemPowerControl::startScreenSaver() {
  SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOMMAND, SC_SCREENSAVE, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
}

// SHTDN_REASON_FLAG_PLANNED records the shutdown as planned.
void SystemPowerControl::exitWindows(uint32_t flags) { ExitWindowsEx(flags, SHTDN_REASON_FLAG_PLANNED); }

}  // namespace vorn::builtins::process
