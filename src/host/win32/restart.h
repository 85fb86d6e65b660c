// The restart hand-over in vorn.exe. POFF with P_VORN_REEXEC notes the
// request (from any thread) and ends the run; once the run has been cleaned
// up (log flushed, files closed), the program saves its state, starts
// itself again and ends. The new instance takes the state back: the log
// window's lines, place and caption, and the script to continue.
#pragma once
#include <windows.h>
#include <optional>
#include "host/command_line.h"
#include "host/restart_hand_over.h"
#include "host/win32/restart_request.h"
#include "settings/settings_location.h"
#include "host/win32/script_run.h"
#include "platform/win32/unique_handle.h"

namespace vorn::host {

struct RestartPlace {
  RunMode mode;
  HWND mainWindow;
  ScriptRunner& runner;
  const settings::SettingsLocation& location;
};

enum class RestartOutcome {
  Ended,      // mode 2 without continuing: the program just ends
  Restarted,  // the state is saved and the new instance runs
  Failed,     // nothing started; the message was shown
};

// After a run that asked for a restart. `singleInstance` (the interactive
// instance's mutex, or none) is let go before the new instance starts, and
// taken again when it could not start.
RestartOutcome restartProgram(const RestartPlace& place, const ScriptSpec& script, bool continueScript,
                              platform::win32::OwnedMutex& singleInstance);

struct ContinuedScript {
  bool found = false;           // a record was taken
  bool continueScript = false;  // run `script` now, keeping the log's lines
  ScriptSpec script;
  Text error;                   // for the caller's message box; empty when fine
};

// At start-up: takes the record (`marker`: the program was started by a
// restart, so a missing record is an error), restores the log window and
// checks that the script is still there.
ContinuedScript restoreAfterRestart(const RestartPlace& place, bool marker);

}  // namespace vorn::host
