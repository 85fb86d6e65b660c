// The window functions: GETID, GETALLWIN, IDTOHND, HNDTOID, STATUS, CTRLWIN,
// ACW, MONITOR.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::windows {

extern const FamilyDescriptor kWindowFamily;

}  // namespace vorn::builtins::windows
