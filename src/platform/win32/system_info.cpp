// Screen facts on Windows.
#include "platform/system_info.h"
#include <windows.h>
#include "platform/win32/unique_handle.h"

namespace vorn::platform {

// Gives a default point when the position cannot be read.
ScreenPoint cursorPosition() {
  POINT point;
  if (!GetCursorPos(&point)) return {};
  return {point.x, point.y};
}

int32_t virtualScreenWidth() { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }
int32_t virtualScreenHeight() { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }

// Depth is planes times bits per pixel, for example 1 times 32 gives 32; 0 when no screen device
// context is available.
int32_t screenColourBits() {
  win32::WindowDc screen;
  if (!screen) return 0;
  return GetDeviceCaps(screen.get(), PLANES) * GetDeviceCaps(screen.get(), BITSPIXEL);
}

}  // namespace vorn::platform
