// CONST and PUBLIC initialisers and module-level DIM/HASHTBL options are
// evaluated while the program compiles: the real evaluator over the global
// store, with built-ins allowed and every other call refused (no function
// table is complete yet).
#pragma once
#include <atomic>
#include "compiler/declaration_evaluator.h"
#include "values/frame.h"
#include "values/globals.h"
#include "values/run_state.h"

namespace vorn::engine {

class CompileTimeEvaluator final : public compiler::DeclarationEvaluator {
 public:
  CompileTimeEvaluator(const RunState& runState, compiler::Language language)
      : runState_(runState), language_(language) {}
  // The store the declarations fill (owned by the run's declarations, which
  // are built with this evaluator): later initialisers read earlier ones.
  void useGlobals(GlobalStore& globals) { globals_ = &globals; }
  [[nodiscard]] bool evaluate(TextView expression, Value& out, Text& error) override;

 private:
  GlobalStore* globals_ = nullptr;
  const RunState& runState_;
  compiler::Language language_;
  Frame scratch_;  // the compile's own frame: no locals, module-free
  std::atomic<bool> neverAborts_{false};
};

}  // namespace vorn::engine
