// What a run's compile declares, and its undo at the end of the run: the
// global store, the function and module tables, the OPTION settings and the
// program-wide settings OPTION may override for one run.
//
// Lifecycle: the engine keeps one RunDeclarations for the program. Each run
// hands pass() to loadProgram (every compile starts it afresh, which also
// resets the log mode and path override before OPTION LOGFILE/LOGPATH
// apply); the executor, evaluator and UI read globals(), tables(), options()
// and settings(); the clean-up at the end of every run calls endRun().
#pragma once
#include "compiler/program_declarations.h"

namespace vorn::engine {

class RunDeclarations {
 public:
  RunDeclarations(compiler::OptionEffects& effects, compiler::DeclarationEvaluator& evaluator,
                  compiler::Language language);
  RunDeclarations(const RunDeclarations&) = delete;
  RunDeclarations& operator=(const RunDeclarations&) = delete;

  compiler::DeclarationPass& pass() { return pass_; }
  GlobalStore& globals() { return globals_; }
  const compiler::DeclarationTables& tables() const { return tables_; }
  const compiler::RunOptions& options() const { return options_; }
  compiler::RunScopedSettings& settings() { return settings_; }

  // The run ended: the tables and the store are emptied, a log path set by
  // OPTION LOGPATH lets go of its lines, and the line limit and dialog font
  // come back.
  void endRun();

 private:
  compiler::OptionEffects& effects_;
  GlobalStore globals_;
  compiler::DeclarationTables tables_;
  compiler::RunOptions options_;
  compiler::RunScopedSettings settings_;
  compiler::ProgramDeclarations pass_;
};

}  // namespace vorn::engine
