// Control hooks: a window of ours sees one of its controls' messages
// before the control does.
#pragma once
#include <windows.h>

namespace vorn::platform::win32 {

// Sends a control's messages through `handler` first; true from the handler
// ends a message with `result`. One hook per control: a second is refused.
// The hook goes with the control.
using ControlHook = bool (*)(void* owner, HWND control, UINT message, WPARAM wParam,
                             LPARAM lParam, LRESULT& result);
bool hookControl(HWND control, ControlHook handler, void* owner);

}  // namespace vorn::platform::win32
