// What the input functions ask of the window system. The Windows build
// sends through the system input queue or posts to one window (direct
// mode); the host build has no windows and sends nothing.
#pragma once
#include <cstdint>
#include "builtins/builtin_call.h"
#include "builtins/input/held_input.h"
#include "builtins/input/touch_contacts.h"

namespace vorn::builtins::input {

bool systemSwapsButtons();
bool isMinimizedWindow(uintptr_t window);
void setCursor(int32_t x, int32_t y);
Point cursorPosition();
// A key or button as GetAsyncKeyState sees it: down now, or pressed since
// the last query.
bool asyncKeyActive(int32_t virtualKey);
bool asyncKeyDown(int32_t virtualKey);
bool keyToggled(int32_t virtualKey);
bool foregroundImeOpen();

// Direct mode: WM_MOUSEMOVE at a client point of the window.
void postMouseMove(uintptr_t window, uint32_t flags, int32_t x, int32_t y);
// One mouse event at the cursor (window 0) or, in direct mode, at a client
// point of the window. Runs inside the input section.
void sendMouseEvent(BuiltinCall& call, MouseEvent event, int32_t wheel, uintptr_t window, int32_t x, int32_t y);
// One key event through the system queue (window 0) or posted to the
// window. `afterClick`: the release of a click, which lets the press land.
void sendKeyEvent(BuiltinCall& call, int32_t key, bool up, bool afterClick, uintptr_t window);
// Lets go of a button or key the script left down (the end of a run).
void releaseHeldEntry(const HeldEntry& entry);

// The system's touch injection; `call` gives the stop request (null at the
// end of a run).
TouchInjector& touchInjector(BuiltinCall* call);

// SCKEY: the keys to the window, whole.
void sendShortcut(BuiltinCall& call, uintptr_t window, const std::vector<int32_t>& keys);

}  // namespace vorn::builtins::input
