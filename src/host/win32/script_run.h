// Running one script named on the command line, start to end.
#pragma once
#include <windows.h>
#include "host/script_spec.h"

namespace vorn::host {

struct ScriptRunOutcome {
  bool failed = false;       // a load, compile or unhandled script error
  bool exitCodeSet = false;  // the script chose its exit code
  int exitCode = 0;
};

ScriptRunOutcome runScriptFromCommandLine(HWND mainWindow, const ScriptSpec& spec);

}  // namespace vorn::host
