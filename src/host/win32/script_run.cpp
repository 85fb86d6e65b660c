// Command-line runs: load and compile the script, and report what stops it
// before it runs. The reader lives as long as the program, so its change
// check spans runs.
#include "host/win32/script_run.h"
#include "engine/program_loader.h"
#include "platform/win32/wide.h"

namespace vorn::host {

namespace {

TReadVrnFile& scriptReader() {
  static TReadVrnFile reader;
  return reader;
}

}  // namespace

ScriptRunOutcome runScriptFromCommandLine(HWND mainWindow, const ScriptSpec& spec) {
  ScriptRunOutcome outcome;
  compiler::ScopeOnlyDeclarations declarations;
  engine::LoadedProgram loaded = engine::loadProgram(scriptReader(), {}, spec.path, declarations);
  if (loaded.error) {
    MessageBeep(MB_OK);
    Text text = engine::startErrorText(*loaded.error);
    MessageBoxW(mainWindow, platform::toWide(text).c_str(), L"VORN", MB_OK | MB_ICONEXCLAMATION);
    outcome.failed = true;
  }
  return outcome;
}

}  // namespace vorn::host
