// Start-up of vorn.exe: decides the run mode, migrates and defaults the
// settings, keeps one interactive instance, and runs a command-line script.
#include "host/win32/startup.h"
#include "platform/language.h"
#include <utility>
#include "host/command_line.h"
#include "settings/hot_key_table.h"
#include "host/script_spec.h"
#include "settings/settings.h"
#include "host/settings_defaults.h"
#include "settings/settings_location.h"
#include "host/win32/main_window.h"
#include "host/win32/restart.h"
#include "host/win32/script_run.h"
#include "platform/codepage.h"
#include "platform/win32/wide.h"
#include "ui/win32/program_message.h"

namespace vorn::host {

using namespace settings;

namespace {

constexpr wchar_t kSingleInstanceMutex[] = L"_VORN_NIJYUKIDOU_NG_";
constexpr UINT kBringToFrontMessage = WM_APP + 85;

constexpr int kFailedRunExitCode = engine::kFailedRunExitCode;

MonitorArea firstMonitorArea() {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& r = info.rcMonitor;
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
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

ScriptRunner* playRunner = nullptr;

// Pause and resume belong to interactive instances only; a command-line run
// leaves the key to them.
void registerPlayHotKeySetting(HWND mainWindow, TextView settingsFile) {
  HotKey key = parseHotKey(readSetting(settingsFile, u"SET", kPlayHotKey.key), kPlayHotKey.fallback);
  registerPlayHotKey(mainWindow, key.modifierFlags(), key.virtualKey(), [] {
    if (playRunner) playRunner->togglePause();
  });
}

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
    ui::win32::showProgramMessage(mainWindow, u"Enciphering scripts is not available in this version.");
    return kFailedRunExitCode;
  }

  platform::win32::OwnedMutex singleInstance;
  if (mode == RunMode::Interactive || mode == RunMode::HandOverRun) {
    // Created and tested in one step: no window between check and create.
    bool otherInstance = false;
    singleInstance.create(kSingleInstanceMutex, otherInstance);
    if (otherInstance) {
      if (mode == RunMode::Interactive) {
        EnumWindows(bringOtherInstanceToFront, reinterpret_cast<LPARAM>(mainWindow));
        DestroyWindow(mainWindow);
        return 0;
      }
      // Handing the script over is not built yet: it runs here instead of
      // being dropped.
      singleInstance.reset();
    }
  }

  const bool commandLineRun = mode == RunMode::RunAndExit;
  ScriptRunner runner(mainWindow, commandLineRun);
  if (!runner.create()) {
    ui::win32::showProgramMessage(mainWindow, japaneseUi() ? u"ウィンドウを作成できません" : u"The program's windows cannot be created.");
    return kFailedRunExitCode;
  }
  playRunner = &runner;
  const RestartPlace place{mode, mainWindow, runner, location};

  // A run, and the restart it may have asked for. False when the program
  // ends here: `code` is its exit code then.
  auto runScript = [&](const ScriptSpec& spec, bool keepMemo, int& code) {
    engine::ScriptResult result = runner.run(spec, keepMemo);
    code = result.exitCode;
    std::optional<bool> restart = takeRestartRequest();
    if (!restart) return !commandLineRun;
    switch (restartProgram(place, spec, *restart, singleInstance)) {
      case RestartOutcome::Ended: return false;
      case RestartOutcome::Restarted: return false;
      case RestartOutcome::Failed: code = kFailedRunExitCode; return !commandLineRun;
    }
    return false;
  };

  // The restart hand-over is for the instance the restart started: the one
  // with the marker argument (mode 2), or a plain interactive start. An
  // instance with a script of its own leaves it alone.
  if (commandLine.restart || mode == RunMode::Interactive) {
    ContinuedScript continued = restoreAfterRestart(place, commandLine.restart);
    if (!continued.error.empty()) {
      ui::win32::showProgramMessage(mainWindow, continued.error);
      if (commandLineRun) return kFailedRunExitCode;
    } else if (commandLineRun) {
      int code = 0;
      if (continued.continueScript) runScript(continued.script, true, code);
      playRunner = nullptr;
      return code;
    } else if (continued.continueScript) {
      ShowWindow(mainWindow, SW_SHOWNORMAL);
      registerPlayHotKeySetting(mainWindow, location.file);
      int code = 0;
      if (!runScript(continued.script, true, code)) {
        playRunner = nullptr;
        return code;
      }
      code = runMessageLoop();
      playRunner = nullptr;
      return code;
    }
  }

  if (commandLineRun || mode == RunMode::HandOverRun) {
    LoadedScriptSpec loaded = loadScriptSpec(commandLine.scriptSpec, SpecForm::CommandLine,
                                             PathBase::ProgramFolder, location.programFolder);
    if (loaded.failed()) {
      ui::win32::showProgramMessage(mainWindow, loaded.error);
      if (commandLineRun) return kFailedRunExitCode;
    } else if (commandLineRun) {
      int code = 0;
      runScript(loaded.spec, false, code);
      playRunner = nullptr;
      return code;
    } else {
      ShowWindow(mainWindow, SW_SHOWNORMAL);
      registerPlayHotKeySetting(mainWindow, location.file);
      int code = 0;
      if (!runScript(loaded.spec, false, code)) {
        playRunner = nullptr;
        return code;
      }
      code = runMessageLoop();
      playRunner = nullptr;
      return code;
    }
  }

  ShowWindow(mainWindow, SW_SHOWNORMAL);
  registerPlayHotKeySetting(mainWindow, location.file);
  int code = runMessageLoop();
  playRunner = nullptr;
  return code;
}

}  // namespace vorn::host
