// LOGPRINT and STOPFORM: the built-ins that show, hide and place the log
// window and the STOP window.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins {

extern const FamilyDescriptor kLogWindowFamily;

}  // namespace vorn::builtins
