// The host a built-in call gets inside a run: the evaluator's, plus the
// run's stop request and pause from the run control and the services of the
// program around the run. On a script thread the stop request includes the
// thread's own (CTRLTRD), so a wait inside a built-in ends with the thread.
#pragma once
#include "builtins/evaluator_host.h"
#include "compiler/function_table.h"
#include "engine/executor.h"
#include "engine/thread_slots.h"
#include "values/run_control.h"

namespace vorn::engine {

class RunCallHost : public builtins::EvaluatorHost {
 public:
  RunCallHost(EvalContext& context, Frame& frame, GlobalStore& globals, const std::atomic<bool>& engineAbort,
              RunControl& control, const builtins::RunServices& services,
              const std::atomic<int>* threadState = nullptr)
      : EvaluatorHost(context, frame, globals, engineAbort),
        frame_(frame),
        control_(control),
        services_(services),
        threadState_(threadState) {}

  bool stopRequested() const override {
    return control_.stopRequested() ||
           (threadState_ &&
            threadState_->load(std::memory_order_relaxed) == static_cast<int>(ThreadState::StopRequested));
  }
  bool paused() const override { return control_.state() == StopWindowState::Paused; }
  void requestStop() override {
    if (control_.stopLevel() < 1) control_.setStopLevel(1);
  }
  const builtins::RunServices& services() const override { return services_; }
  // The run's program and user functions, for the built-ins that name a
  // function (SETHOTKEY) or look ahead (BTN's touch).
  void setRun(const RunContext& run) { run_ = &run; }
  int32_t findUserFunction(TextView name) const override;
  HotKeyHandlerCall hotKeyHandlerCall() const override;
  EventHandlerCall eventHandlerCall() const override;
  Text followingStatement() const override;

 private:
  const Frame& frame_;
  const RunContext* run_ = nullptr;
  RunControl& control_;
  const builtins::RunServices& services_;
  const std::atomic<int>* threadState_;
};

}  // namespace vorn::engine
