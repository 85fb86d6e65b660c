// The input family: MMV, BTN, KBD, SCKEY, MOUSEORG and GETKEYSTATE.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::input {

Status moveMouse(BuiltinCall& call, Value& result);      // MMV
Status pressButton(BuiltinCall& call, Value& result);    // BTN
Status pressKey(BuiltinCall& call, Value& result);       // KBD
Status sendShortcutKeys(BuiltinCall& call, Value& result);  // SCKEY
Status setMouseOrigin(BuiltinCall& call, Value& result); // MOUSEORG
Status getKeyState(BuiltinCall& call, Value& result);    // GETKEYSTATE

extern const FamilyDescriptor kInputFamily;

}  // namespace vorn::builtins::input
