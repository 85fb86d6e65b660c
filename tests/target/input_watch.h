// Logs the keys, clicks and WM_DROPFILES that reach a window and its child
// windows (a subclass on each, so sent and posted messages are both seen,
// whichever control has them).
#pragma once
#include <windows.h>

namespace vorn::target {

// Watches `top` and every window under it that exists now.
void watchInput(HWND top);

}  // namespace vorn::target
