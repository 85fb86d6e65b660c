// The window family's built-ins.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::windows {

Status getId(BuiltinCall& call, Value& result);      // GETID
Status getAllWin(BuiltinCall& call, Value& result);  // GETALLWIN
Status status(BuiltinCall& call, Value& result);     // STATUS
Status ctrlWin(BuiltinCall& call, Value& result);    // CTRLWIN
Status acw(BuiltinCall& call, Value& result);        // ACW
Status monitor(BuiltinCall& call, Value& result);    // MONITOR

}  // namespace vorn::builtins::windows
