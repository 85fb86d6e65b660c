// The control listing, text and slider functions: GETITEM, GETSTR, SENDSTR,
// GETSLIDER, SETSLIDER, GETCTLHND and GETSLCTLST. None raises an error for
// a missing window or control: they read as 0, EMPTY or -999999.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::controls {

extern const FamilyDescriptor kControlTextFamily;

}  // namespace vorn::builtins::controls
