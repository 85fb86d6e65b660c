// The run's declaration tables and their clean-up.
#include "engine/run_declarations.h"

#include "values/predefined_names.h"

namespace vorn::engine {

RunDeclarations::RunDeclarations(compiler::OptionEffects& effects, compiler::DeclarationEvaluator& evaluator,
                                 compiler::Language language)
    : effects_(effects),
      pass_({globals_, tables_, options_, settings_, effects, evaluator, isPredefinedName}, language) {}

void RunDeclarations::endRun() {
  // A non-empty path override means OPTION changed the log target for this run, so the file log is
  // cleared.
  if (!options_.logPathOverride.empty()) effects_.clearFileLog();
  settings_.endRun();
  tables_.clear();
  globals_.clear();
  // The module name of the store's frame, reached through its lock, is also reset.
  globals_.lock().frame().moduleName.clear();
}

}  // namespace vorn::engine
