// Command-line runs: load and compile the script with its declarations, and
// report what stops it before it runs. The reader lives as long as the
// program, so its change check spans runs.
#include "host/win32/script_run.h"
#include "engine/declaration_evaluation.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "host/settings.h"
#include "host/settings_location.h"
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
  const compiler::Language language = compiler::systemLanguage();
  compiler::OptionEffects noWindowEffects;
  engine::CompileTimeEvaluator evaluator(defaultRunState(), language);
  engine::RunDeclarations run(noWindowEffects, evaluator, language);
  evaluator.useGlobals(run.globals());
  const Text settingsFile = settingsLocation().file;
  run.settings().load([&](TextView section, TextView key) {
    return readSetting(settingsFile, section, key);
  });
  engine::LoadedProgram loaded = engine::loadProgram(scriptReader(), {}, spec.path, run.pass());
  if (loaded.error) {
    MessageBeep(MB_OK);
    Text text = engine::startErrorText(*loaded.error);
    MessageBoxW(mainWindow, platform::toWide(text).c_str(), L"VORN", MB_OK | MB_ICONEXCLAMATION);
    outcome.failed = true;
  }
  run.endRun();
  return outcome;
}

}  // namespace vorn::host
