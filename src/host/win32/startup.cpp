// Start-up of vorn.exe: decides the run mode, migrates and defaults the
// settings, keeps one interactive instance, and runs a command-line script.
#include "host/win32/startup.h"
#include "platform/language.h"
#include <optional>
#include <utility>
#include "host/command_line.h"
#include "settings/hot_key_table.h"
#include "host/script_spec.h"
#include "settings/settings.h"
#include "host/settings_defaults.h"
#include "settings/settings_location.h"
#include "host/hand_over.h"
#include "host/win32/main_window.h"
#include "platform/clock.h"
#include "host/win32/restart.h"
#include "host/win32/script_run.h"
#include "platform/codepage.h"
#include "platform/win32/wide.h"
#include "ui/win32/program_message.h"

namespace vorn::host {

using namespace settings;

namespace {

constexpr wchar_t kSingleInstanceMutex[] = L"_VORN_NIJYUKIDOU_NG_";
constexpr UINT kBringToFrontMessage = kAnotherStartMessage;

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

// Another interactive instance to hand a script to: a main window of the
// class that is not marked as a command-line or encipher instance's.
struct HandOverWalk {
  HWND self;
  HWND found;
};

BOOL CALLBACK findHandOverTarget(HWND hwnd, LPARAM param) {
  auto* walk = reinterpret_cast<HandOverWalk*>(param);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (hwnd == walk->self || lstrcmpiW(name, kMainWindowClass) != 0 || GetPropW(hwnd, kNoHandOverProperty))
    return TRUE;
  walk->found = hwnd;
  return FALSE;
}

HWND handOverTarget(HWND self) {
  HandOverWalk walk{self, nullptr};
  EnumWindows(findHandOverTarget, reinterpret_cast<LPARAM>(&walk));
  return walk.found;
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
  std::optional<ScriptSpec> ownScript;  // modes 1 and 3 when no instance takes it
  if (mode == RunMode::HandOverRun || mode == RunMode::HandOverLoad) {
    // Until it stays, a starter takes no requests of other starters.
    SetPropW(mainWindow, kNoHandOverProperty, reinterpret_cast<HANDLE>(1));
    LoadedScriptSpec loaded = loadScriptSpec(commandLine.scriptSpec, SpecForm::CommandLine,
                                             PathBase::CurrentFolder, location.programFolder);
    if (loaded.failed()) {
      MessageBeep(MB_OK);
      ui::win32::showProgramMessage(mainWindow, loaded.error);
      DestroyWindow(mainWindow);
      return 0;
    }
    if (HWND other = handOverTarget(mainWindow)) {
      HandOverWait wait;
      wait.sleepMs = [](unsigned ms) { platform::waitPumping(ms); };
      if (leaveSpecification(location.file, commandLineSpec(loaded.spec), wait) == HandOverOutcome::Left) {
        PostMessageW(other, kHandOverMessage, static_cast<WPARAM>(mode), 0);
        DestroyWindow(mainWindow);
        return 0;
      }
      // The running instance has not taken an earlier request: this one is
      // handled here rather than lost.
    }
    // Without another instance this one stays, without the mutex.
    RemovePropW(mainWindow, kNoHandOverProperty);
    ownScript = loaded.spec;
  } else if (mode == RunMode::Interactive) {
    // Created and tested in one step: no window between check and create.
    bool otherInstance = false;
    singleInstance.create(kSingleInstanceMutex, otherInstance);
    if (otherInstance) {
      SetWindowPos(mainWindow, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      EnumWindows(bringOtherInstanceToFront, reinterpret_cast<LPARAM>(mainWindow));
      DestroyWindow(mainWindow);
      return 0;
    }
  }

  const bool commandLineRun = mode == RunMode::RunAndExit;
  ScriptRunner runner(mainWindow, commandLineRun);
  if (!runner.create()) {
    ui::win32::showProgramMessage(mainWindow, japaneseUi() ? u"ウィンドウを作成できません" : u"The program's windows cannot be created.");
    return kFailedRunExitCode;
  }
  const RestartPlace place{mode, mainWindow, runner, location};
  std::optional<ScriptSpec> continuedScript, restoredScript;
  int exitCode = 0;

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
      return code;
    } else if (continued.continueScript) {
      continuedScript = continued.script;
    } else if (continued.found && !continued.script.path.empty()) {
      restoredScript = continued.script;
    }
  }

  if (commandLineRun) {
    LoadedScriptSpec loaded = loadScriptSpec(commandLine.scriptSpec, SpecForm::CommandLine,
                                             PathBase::ProgramFolder, location.programFolder);
    if (loaded.failed()) {
      ui::win32::showProgramMessage(mainWindow, loaded.error);
      return kFailedRunExitCode;
    }
    int code = 0;
    runScript(loaded.spec, false, code);
    return code;
  }

  // The interactive modes: the main window with its buttons, hot keys and tray.
  MainWindowHost host(mainWindow, runner, mode, location.file);
  host.setUpInteractive();
  bool keepMemo = continuedScript.has_value();
  host.setRunScript([&](const ScriptSpec& spec) {
    int code = 0;
    bool goOn = runScript(spec, keepMemo, code);
    keepMemo = false;
    if (!goOn) {
      exitCode = code;
      PostQuitMessage(code);
    }
    return goOn;
  });
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  keepOnDesktop(mainWindow);
  // After the first showing: the hot keys and recording options.
  host.loadOptions();
  bool startScript = false;
  if (continuedScript) {
    host.adopt(*continuedScript);
    startScript = true;
  } else if (ownScript) {
    host.adopt(*ownScript);
    startScript = mode == RunMode::HandOverRun;
  } else if (restoredScript) {
    host.adopt(*restoredScript);
  }
  if (readSetting(location.file, u"SET", u"TaskTrayStart") == u"1") PostMessageW(mainWindow, kGoToTrayMessage, 0, 0);
  PostMessageW(mainWindow, kLoadScheduleMessage, 0, 0);
  if (startScript) PostMessageW(mainWindow, kStartScriptMessage, 0, 0);
  int code = runMessageLoop();
  return exitCode ? exitCode : code;
}

}  // namespace vorn::host
