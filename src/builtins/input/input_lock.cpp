#include "builtins/input/input_lock.h"

namespace vorn::builtins::input {

// No lock can be on yet: LOCKHARD and LOCKHARDEX come with their own change.
void suspendInputLock() {}
void resumeInputLock() {}

}  // namespace vorn::builtins::input
