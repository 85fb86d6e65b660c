// CLKITEM and CHKBTN: operate or read an item of another program's window
// found by its caption, and the family that carries them.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::controls {

Status clickItem(BuiltinCall& call, Value& result);    // CLKITEM
Status checkButton(BuiltinCall& call, Value& result);  // CHKBTN

extern const FamilyDescriptor kControlsFamily;

}  // namespace vorn::builtins::controls
