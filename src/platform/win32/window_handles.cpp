/*
 * Win32 answers: a handle is a window only when nonzero and IsWindow accepts it.
 */
#include "platform/window_handles.h"
#include <windows.h>

namespace vorn::platform {

bool isWindowHandle(uintptr_t handle) { return handle != 0 && IsWindow(reinterpret_cast<HWND>(handle)); }
uintptr_t foregroundWindowHandle() { return reinterpret_cast<uintptr_t>(GetForegroundWindow()); }

}  // namespace vorn::platform
