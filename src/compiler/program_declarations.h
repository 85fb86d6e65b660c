// The declaration pass the compile runs on every statement: registers
// functions, modules, constants, globals, hash tables, text blocks and DLL
// functions, applies OPTION statements and checks the declaration syntax.
// Declarations that need no run-time action become empty statements; their
// errors become markers, or stop the compile at once (nested or twice-defined
// functions, bad function names).
//
// Lifecycle: the engine keeps one pass per program with its targets; every
// compile's start() clears the tables, the global store and the run options.
// At the end of the run the engine clears the tables and calls
// RunScopedSettings::endRun().
#pragma once
#include <vector>

#include "compiler/declaration_evaluator.h"
#include "compiler/declaration_pass.h"
#include "compiler/function_table.h"
#include "compiler/run_options.h"
#include "values/declarations.h"

namespace vorn::compiler {

struct DeclarationTargets {
  GlobalStore& globals;
  DeclarationTables& tables;
  RunOptions& options;
  RunScopedSettings& settings;
  OptionEffects& effects;
  DeclarationEvaluator& evaluator;
  PredefinedCheck predefined;  // the names that are reserved words
};

class ProgramDeclarations final : public DeclarationPass {
 public:
  ProgramDeclarations(DeclarationTargets targets, Language language)
      : t_(std::move(targets)), language_(language) {}

  void start() override;
  std::optional<CompileError> declare(CompiledProgram& program, size_t statement) override;
  const DeclarationScope& scope() const override { return scope_; }

 private:
  class Step;  // one statement's trip through the steps

  DeclarationTargets t_;
  Language language_;
  DeclarationScope scope_;
  bool resultUsed_ = false;
  bool anonymousTextBlock_ = false;
  int32_t textBlockPosition_ = -1;  // the open named block's store position
  std::vector<Text> textBlockLines_;
};

}  // namespace vorn::compiler
