#include "builtins/threads/thread_functions.h"
#include <cmath>

namespace vorn::builtins {

namespace {

// A slot or action that is no whole number in range names nothing.
int32_t wholeOrInvalid(double n) {
  if (!(n >= INT32_MIN && n <= INT32_MAX) || n != std::trunc(n)) return -1;
  return static_cast<int32_t>(n);
}

Status ctrltrd(BuiltinCall& call, Value& result) {
  if (ThreadControl* control = call.host().services().threads)
    control->control(wholeOrInvalid(call.number(0)), wholeOrInvalid(call.number(1)));
  result = Value();
  return Status::ok();
}

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Ctrltrd, ctrltrd},
};

}  // namespace

const FamilyDescriptor kThreadFamily = {kRows};

}  // namespace vorn::builtins
