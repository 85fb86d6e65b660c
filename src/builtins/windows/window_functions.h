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

// A wait ends on the run's stop and on the calling thread's own end.
bool windowWaitShouldEnd(BuiltinCall& call);

}  // namespace vorn::builtins::windows
