// The repaint probe.
#include "ui/win32/repaint_probe.h"

namespace vorn::ui::win32 {

namespace {
constexpr int kOffScreen = -999999;
}

bool RepaintProbe::create() {
  return createWindow(kRepaintProbeClass, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                      WS_POPUP, L"", kOffScreen, kOffScreen, 1, 1);
}

void RepaintProbe::flashAt(int x, int y) {
  SetWindowPos(hwnd(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Hiding uncovers the point: the window beneath gets WM_PAINT for it.
  SetWindowPos(hwnd(), nullptr, kOffScreen, kOffScreen, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

}  // namespace vorn::ui::win32
