// The real power requests. Tests never reach these: they install their own
// PowerControl.
#include <windows.h>
#include "builtins/process/power_control.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::process {

namespace {
class SystemPowerControl : public PowerControl {
 public:
  void enableShutdownPrivilege() override {
    platform::win32::UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) return;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid))
      AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
  }
  void setPowerState(bool sleep, bool force) override { SetSystemPowerState(sleep ? TRUE : FALSE, force ? TRUE : FALSE); }
  void monitorPower(int32_t state) override {
    SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOMMAND, SC_MONITORPOWER, state, SMTO_ABORTIFHUNG, 1000, nullptr);
    if (state == -1) SetThreadExecutionState(ES_DISPLAY_REQUIRED);
  }
  void startScreenSaver() override {
    SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOMMAND, SC_SCREENSAVE, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
  }
  void exitWindows(uint32_t flags) override { ExitWindowsEx(flags, SHTDN_REASON_FLAG_PLANNED); }
  void requestRestart(bool continueScript) override {
    if (RestartHandOver handOver = restartHandOver()) handOver(continueScript);
  }
};
}  // namespace

PowerControl& systemPowerControl() {
  static SystemPowerControl control;
  return control;
}

}  // namespace vorn::builtins::process
