// BuiltinHost over the expression evaluator: what the engine's call
// dispatch hands a built-in call when it runs inside an evaluation.
#pragma once
#include <atomic>
#include <functional>
#include "builtins/builtin_host.h"
#include "values/evaluator.h"
#include "values/frame.h"
#include "values/globals.h"

namespace vorn::builtins {

class EvaluatorHost : public BuiltinHost {
 public:
  // `engineAbort` is the run's abort flag; `clock` is null off the main
  // script thread.
  EvaluatorHost(EvalContext& context, Frame& frame, GlobalStore& globals, const std::atomic<bool>& engineAbort,
                InputClock* clock = nullptr)
      : context_(context), frame_(frame), globals_(globals), engineAbort_(engineAbort), clock_(clock) {}

  bool evaluate(TextView text, Value& out) override { return evaluateText(text, context_, false, out); }
  void report(TextView message) override { context_.reporter.report(message); }
  void exitScript() override { context_.reporter.exitScript(); }
  void reportUncatchable(TextView message) override { context_.reporter.reportUncatchable(message); }
  bool stopping() const override { return frame_.abortFlag || engineAbort_.load(std::memory_order_relaxed); }
  void noteComError() override { context_.members.noteError(); }
  bool comErrorsIgnored() const override { return context_.members.errorsIgnored(); }
  bool keepPlainSpecialChars() const override { return context_.options.specialChar; }
  bool sameStr() const override { return context_.options.sameStr; }
  GlobalStore& globals() override { return globals_; }
  InputClock* inputClock() override { return clock_; }
  // The engine's CALL and THREAD, when the call runs inside a run.
  void setStatementRunner(std::function<bool(EngineStatement, TextView)> runner) {
    statementRunner_ = std::move(runner);
  }
  StatementOutcome runStatement(EngineStatement kind, TextView text) override {
    if (!statementRunner_) return StatementOutcome::Unavailable;
    return statementRunner_(kind, text) ? StatementOutcome::Done : StatementOutcome::Failed;
  }

 private:
  std::function<bool(EngineStatement, TextView)> statementRunner_;
  EvalContext& context_;
  Frame& frame_;
  GlobalStore& globals_;
  const std::atomic<bool>& engineAbort_;
  InputClock* clock_;
};

}  // namespace vorn::builtins
