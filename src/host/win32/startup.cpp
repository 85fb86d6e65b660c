// Start-up of vorn.exe: decides the run mode, migrates and defaults the
// settings, keeps one interactive instance, and runs a command-line script.
#include "host/win32/startup.h"
#include "platform/language.h"
#include "host/command_line.h"
#include "host/script_spec.h"
#include "host/settings.h"
#include "host/settings_defaults.h"
#include "host/settings_location.h"
#include "host/win32/main_window.h"
#include "host/win32/script_run.h"
#include "platform/codepage.h"
#include "platform/win32/wide.h"

namespace vorn::host {

namespace {

constexpr wchar_t kSingleInstanceMutex[] = L"_VORN_NIJYUKIDOU_NG_";
constexpr UINT kBringToFrontMessage = WM_APP + 85;

// The exit code of a command-line run that failed before or during the
// script and set no code of its own.
constexpr int kFailedRunExitCode = 9;

MonitorArea firstMonitorArea() {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& r = info.rcMonitor;
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void showPlainMessage(HWND owner, TextView text) {
  MessageBeep(MB_OK);
  MessageBoxW(owner, platform::toWide(text).c_str(), L"VORN", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

BOOL CALLBACK bringOtherInstanceToFront(HWND hwnd, LPARAM self) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (hwnd != reinterpret_cast<HWND>(self) && lstrcmpiW(name, kMainWindowClass) == 0) {
    PostMessageW(hwnd, kBringToFrontMessage, 0, 0);
    Sleep(20);
  }
  return TRUE;
}

struct Mutex {
  HANDLE handle = nullptr;
  ~Mutex() {
    if (handle) {
      ReleaseMutex(handle);
      CloseHandle(handle);
    }
  }
};

}  // namespace

int runProgram(HINSTANCE instance, const std::vector<Text>& arguments) {
  const CommandLine commandLine = parseCommandLine(arguments);
  const SettingsLocation location = settingsLocation();
  const MigrationResult migration = migrateSettings(location);
  const RunMode mode = commandLine.mode;

  HWND mainWindow = createMainWindow(instance, !isInteractive(mode));
  if (isInteractive(mode)) {
    writeStartDefaults(location.file, {mode, firstMonitorArea(), migration.newSettingsFile,
                                       japaneseUi(), location.programFolder});
  }

  if (mode == RunMode::Encipher) {
    showPlainMessage(mainWindow, u"Enciphering scripts is not available in this version.");
    return kFailedRunExitCode;
  }

  Mutex singleInstance;
  if (mode == RunMode::Interactive) {
    // Created and tested in one step: no window between check and create.
    singleInstance.handle = CreateMutexW(nullptr, TRUE, kSingleInstanceMutex);
    if (singleInstance.handle && GetLastError() == ERROR_ALREADY_EXISTS) {
      EnumWindows(bringOtherInstanceToFront, reinterpret_cast<LPARAM>(mainWindow));
      DestroyWindow(mainWindow);
      return 0;
    }
  }

  if (mode == RunMode::RunAndExit) {
    LoadedScriptSpec loaded = loadScriptSpec(commandLine.scriptSpec, SpecForm::CommandLine,
                                             PathBase::ProgramFolder, location.programFolder);
    if (loaded.failed()) {
      showPlainMessage(mainWindow, loaded.error);
      return kFailedRunExitCode;
    }
    ScriptRunOutcome outcome = runScriptFromCommandLine(mainWindow, loaded.spec);
    return outcome.failed && !outcome.exitCodeSet ? kFailedRunExitCode : outcome.exitCode;
  }

  ShowWindow(mainWindow, SW_SHOWNORMAL);
  return runMessageLoop();
}

}  // namespace vorn::host
