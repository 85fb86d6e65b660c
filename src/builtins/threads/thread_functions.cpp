#include "builtins/threads/thread_functions.h"
#include <atomic>
#include <cmath>

namespace vorn::builtins {

namespace {

std::atomic<ThreadControl*> threadControl{nullptr};

// A slot or action that is no whole number in range names nothing.
int32_t wholeOrInvalid(double n) {
  if (!(n >= INT32_MIN && n <= INT32_MAX) || n != std::trunc(n)) return -1;
  return static_cast<int32_t>(n);
}

Status ctrltrd(BuiltinCall& call, Value& result) {
  if (ThreadControl* control = threadControl.load(std::memory_order_acquire))
    control->control(wholeOrInvalid(call.number(0)), wholeOrInvalid(call.number(1)));
  result = Value();
  return Status::ok();
}

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Ctrltrd, ctrltrd},
};

}  // namespace

void setThreadControl(ThreadControl* control) { threadControl.store(control, std::memory_order_release); }

const FamilyTable kThreadFunctions = kRows;

}  // namespace vorn::builtins
