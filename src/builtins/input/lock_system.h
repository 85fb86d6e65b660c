// The system side of the input lock: BlockInput, the low-level hooks and
// the key reads and clicks of the lock's key clean-up. The host build has
// none of them.
#pragma once
#include "builtins/input/lock_state.h"

namespace vorn::builtins::input {

LockSystem& lockSystem();

}  // namespace vorn::builtins::input
