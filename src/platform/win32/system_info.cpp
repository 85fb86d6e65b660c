// Screen facts on Windows.
#include "platform/system_info.h"
#include <windows.h>

namespace vorn::platform {

ScreenPoint cursorPosition() {
  POINT point;
  if (!GetCursorPos(&point)) return {};
  return {point.x, point.y};
}

int32_t virtualScreenWidth() { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }
int32_t virtualScreenHeight() { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }

int32_t screenColourBits() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 0;
  int bits = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return bits;
}

}  // namespace vorn::platform
