// The run's declaration tables and their clean-up.
#include "engine/run_declarations.h"

#include "builtins/dll/dll_call.h"
#include "builtins/files/file_functions.h"
#include "builtins/process/process_functions.h"
#include "builtins/window_ids.h"
#include "values/predefined_names.h"

namespace vorn::engine {

RunDeclarations::RunDeclarations(compiler::OptionEffects& effects, compiler::DeclarationEvaluator& evaluator,
                                 compiler::Language language)
    : effects_(effects),
      pass_({globals_, tables_, options_, settings_, effects, evaluator, isPredefinedName}, language) {}

void RunDeclarations::endRun() {
  if (!options_.logPathOverride.empty()) effects_.clearFileLog();
  settings_.endRun();
  // Files a run left open are freed unwritten, so the next run has every slot.
  builtins::files::releaseAllFiles();
  dll::endDllRun();  // the DLLs the run loaded
  // IDs start at 1 again; the sound device and the processor sampler close.
  builtins::resetWindowIds();
  builtins::process::endProcessRun();
  tables_.clear();
  globals_.clear();
  globals_.lock().frame().moduleName.clear();
}

}  // namespace vorn::engine
