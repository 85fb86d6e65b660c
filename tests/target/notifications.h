// Logs what controls tell their parent: WM_COMMAND, WM_NOTIFY and a
// trackbar's or scroll bar's WM_HSCROLL/WM_VSCROLL, with the control's text
// and, where it says more, its selection or state.
#pragma once
#include <windows.h>

namespace vorn::target {

// Called by a window for every message before it handles it; ignores the
// messages that are no notification. `window` is the receiving window.
void logNotification(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vorn::target
