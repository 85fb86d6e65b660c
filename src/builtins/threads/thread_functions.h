// CTRLTRD: the script threads' family, through the run's thread control
// (RunServices::threads; none between runs).
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins {

extern const FamilyDescriptor kThreadFamily;

}  // namespace vorn::builtins
