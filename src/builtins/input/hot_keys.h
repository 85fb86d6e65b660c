// The script's hot keys as the program keeps them: the slots, the window
// the system reports them to, and the run's handler call. Main thread only.
#pragma once
#include "builtins/builtin_host.h"
#include "builtins/input/hot_key_slots.h"

namespace vorn::builtins::input {

HotKeySlots& hotKeySlots();
// The registry the slots use: the program's hot-key window (none in the
// host build).
HotKeyRegistry& hotKeyRegistry();
// How the run calls a handler; set by SETHOTKEY, dropped at the run's end.
void setHotKeyHandlerCall(BuiltinHost::HotKeyHandlerCall call);
// A hot-key message for slot `id`: runs the slot's handler.
void fireHotKey(int32_t id);
// The run's end: every key unregistered, no handler left to call.
void endHotKeys();

// KBD's key down through the system queue: the hot keys it would fire are
// unregistered until the resume (HotKeySlots::pauseForKey). Any thread;
// the work runs on the main thread, which owns the hot-key window.
std::vector<int32_t> pauseHotKeysForKey(int32_t virtualKey);
void resumeHotKeys(const std::vector<int32_t>& ids);

}  // namespace vorn::builtins::input
