// Where windows are on the screen. The visible frame is what a user sees as
// the window: the desktop manager's extended frame bounds where it gives
// them, else the window rectangle (shadows and invisible resize borders
// excluded on systems that draw them). Every family that places, clicks or
// captures relative to a window measures it here.
#pragma once
#include <cstdint>

namespace vorn::builtins::windows {

struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  // Edges included on all four sides.
  bool containsInclusive(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// All zero for a handle that is no window.
ScreenRect visibleFrame(uintptr_t window);
ScreenRect windowRect(uintptr_t window);
// The client area in screen coordinates.
ScreenRect clientOnScreen(uintptr_t window);
// The rectangle that holds every monitor.
ScreenRect virtualDesktop();

}  // namespace vorn::builtins::windows
