// Placing both run windows for OPTION POSITION.
#include "ui/win32/option_position.h"

namespace vorn::ui::win32 {

namespace {
constexpr int kEdgeMargin = 20;  // kept this far inside the desktop's right and bottom edges
}

void applyOptionPosition(LogWindow& log, StopWindow& stop, int x, int y) {
  log.showPlaced();
  stop.moveTo(x, y);
  RECT stopRect;
  if (!GetWindowRect(stop.hwnd(), &stopRect)) return;  // errors here are ignored
  log.placeBeside(stopRect, kEdgeMargin);
}

}  // namespace vorn::ui::win32
