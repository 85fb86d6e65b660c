// The host a built-in call gets inside a run: the evaluator's, plus the
// run's stop request and pause from the run control.
#pragma once
#include "builtins/evaluator_host.h"
#include "engine/run_control.h"

namespace vorn::engine {

class RunCallHost : public builtins::EvaluatorHost {
 public:
  RunCallHost(EvalContext& context, Frame& frame, GlobalStore& globals, const std::atomic<bool>& engineAbort,
              RunControl& control)
      : EvaluatorHost(context, frame, globals, engineAbort), control_(control) {}

  bool stopRequested() const override { return control_.stopRequested(); }
  bool paused() const override { return control_.state() == StopWindowState::Paused; }
  void requestStop() override {
    if (control_.stopLevel() < 1) control_.setStopLevel(1);
  }

 private:
  RunControl& control_;
};

}  // namespace vorn::engine
