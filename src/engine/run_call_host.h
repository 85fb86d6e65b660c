// The host a built-in call gets inside a run: the evaluator's, plus the
// run's stop request and pause from the run control and the services of the
// program around the run.
#pragma once
#include "builtins/evaluator_host.h"
#include "compiler/function_table.h"
#include "values/run_control.h"

namespace vorn::engine {

class RunCallHost : public builtins::EvaluatorHost {
 public:
  RunCallHost(EvalContext& context, Frame& frame, GlobalStore& globals, const std::atomic<bool>& engineAbort,
              RunControl& control, const builtins::RunServices& services)
      : EvaluatorHost(context, frame, globals, engineAbort), frame_(frame), control_(control), services_(services) {}

  bool stopRequested() const override { return control_.stopRequested(); }
  bool paused() const override { return control_.state() == StopWindowState::Paused; }
  void requestStop() override {
    if (control_.stopLevel() < 1) control_.setStopLevel(1);
  }
  const builtins::RunServices& services() const override { return services_; }
  // The run's user functions, for the built-ins that name one (SETHOTKEY).
  void setFunctions(const compiler::FunctionTable* functions) { functions_ = functions; }
  int32_t findUserFunction(TextView name) const override;
  HotKeyHandlerCall hotKeyHandlerCall() const override;

 private:
  const Frame& frame_;
  const compiler::FunctionTable* functions_ = nullptr;
  RunControl& control_;
  const builtins::RunServices& services_;
};

}  // namespace vorn::engine
