// LOCKHARD, LOCKHARDEX, MUSCUR and SETHOTKEY: the user-input lock, the
// mouse cursor's shape and the script's hot keys.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::input {

extern const FamilyDescriptor kLockFamily;

}  // namespace vorn::builtins::input
