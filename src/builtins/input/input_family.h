// The input family: MMV, BTN, KBD, SCKEY, MOUSEORG and GETKEYSTATE, and
// LOCKHARD, LOCKHARDEX, MUSCUR and SETHOTKEY: the user-input lock, the
// mouse cursor's shape and the script's hot keys.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::input {

Status moveMouse(BuiltinCall& call, Value& result);      // MMV
Status pressButton(BuiltinCall& call, Value& result);    // BTN
Status pressKey(BuiltinCall& call, Value& result);       // KBD
Status sendShortcutKeys(BuiltinCall& call, Value& result);  // SCKEY
Status setMouseOrigin(BuiltinCall& call, Value& result); // MOUSEORG
Status getKeyState(BuiltinCall& call, Value& result);    // GETKEYSTATE
Status lockHard(BuiltinCall& call, Value& result);       // LOCKHARD
Status lockHardEx(BuiltinCall& call, Value& result);     // LOCKHARDEX
Status mouseCursor(BuiltinCall& call, Value& result);    // MUSCUR
Status setHotKey(BuiltinCall& call, Value& result);      // SETHOTKEY

// Lifts the lock and unregisters the script's hot keys.
void endLockRun();

extern const FamilyDescriptor kInputFamily;

}  // namespace vorn::builtins::input
