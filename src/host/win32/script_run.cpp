// Command-line runs. Until the engine runs scripts, a run reads the script to
// prove it is there and readable.
#include "host/win32/script_run.h"
#include "platform/win32/wide.h"
#include "source/text_file.h"

namespace vorn::host {

ScriptRunOutcome runScriptFromCommandLine(HWND mainWindow, const ScriptSpec& spec) {
  ScriptRunOutcome outcome;
  Lines lines;
  TextFileStatus status = readTextFile(spec.path, lines);
  if (status.failed) {
    Text text = u"FILE can't be read :" + spec.path;
    MessageBoxW(mainWindow, platform::toWide(text).c_str(), L"VORN", MB_OK | MB_ICONEXCLAMATION);
    outcome.failed = true;
  }
  return outcome;
}

}  // namespace vorn::host
