#include "builtins/controls/control_input.h"
#include <windows.h>
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_activation.h"
#include "platform/scope_guard.h"
#include "platform/win32/attached_input.h"

namespace vorn::builtins::controls {

namespace {

HWND hwnd(uintptr_t handle) { return reinterpret_cast<HWND>(handle); }

// Real-time priority for the few messages that must arrive together; the
// class before is back when the scope ends, however it ends.
class RealTimePriority {
 public:
  RealTimePriority() : before_(GetPriorityClass(GetCurrentProcess())) {
    SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  }
  ~RealTimePriority() {
    if (before_) SetPriorityClass(GetCurrentProcess(), before_);
  }
  RealTimePriority(const RealTimePriority&) = delete;
  RealTimePriority& operator=(const RealTimePriority&) = delete;

 private:
  DWORD before_;
};

// Sent to a program that may hang: a second at most.
void sendBriefly(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 1000, &ignored);
}

}  // namespace

void postClick(uintptr_t control, int32_t x, int32_t y, uint32_t options) {
  const HWND target = hwnd(control);
  const LPARAM point = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  const bool twice = (options & kDoubleClick) != 0;
  RealTimePriority priority;
  if (options & kRightClick) {
    PostMessageW(target, WM_RBUTTONDOWN, 0, point);
    PostMessageW(target, WM_RBUTTONUP, 0, point);
    PostMessageW(target, WM_RBUTTONUP, 0, point);
    if (twice) {
      PostMessageW(target, WM_RBUTTONDBLCLK, 0, point);
      PostMessageW(target, WM_RBUTTONUP, 0, point);
      PostMessageW(target, WM_RBUTTONUP, 0, point);
    }
    return;
  }
  PostMessageW(target, WM_LBUTTONDOWN, 0, point);
  PostMessageW(target, WM_LBUTTONUP, 0, point);
  if (twice) {
    PostMessageW(target, WM_LBUTTONDBLCLK, 0, point);
    PostMessageW(target, WM_LBUTTONUP, 0, point);
  }
}

void focusControl(uintptr_t window, uintptr_t control, bool background) {
  if (background) return;
  const platform::win32::AttachedInput attached(hwnd(window));
  SetForegroundWindow(hwnd(window));
  SetFocus(hwnd(control));
}

void sendSingleKey(uintptr_t window, uintptr_t control, uint16_t virtualKey, bool background) {
  focusControl(window, control, background);
  RealTimePriority priority;
  sendBriefly(hwnd(control), WM_KEYDOWN, virtualKey, 0);
  sendBriefly(hwnd(control), WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000000u));
  sendBriefly(hwnd(control), WM_NULL, 0, 0);
  sendBriefly(hwnd(window), WM_NULL, 0, 0);
}

void sendArrowPair(uintptr_t window, uintptr_t control, ArrowPair pair, bool background,
                   uintptr_t programMainWindow) {
  if (!background) windows::activateWindow(window, windows::Activation::Normal, programMainWindow);
  windows::waitResponsive(window);
  uint16_t first = VK_DOWN, second = VK_UP;
  switch (pair) {
    case ArrowPair::DownUp: break;
    case ArrowPair::UpDown: first = VK_UP, second = VK_DOWN; break;
    case ArrowPair::RightLeft: first = VK_RIGHT, second = VK_LEFT; break;
    case ArrowPair::LeftRight: first = VK_LEFT, second = VK_RIGHT; break;
  }
  {
    const bool locked = LockWindowUpdate(hwnd(window));
    platform::ScopeGuard unlock([locked] {
      if (locked) LockWindowUpdate(nullptr);
    });
    sendSingleKey(window, control, first, background);
    sendSingleKey(window, control, second, background);
  }
  windows::pumpSteps(20);
  windows::waitResponsive(window);
}

}  // namespace vorn::builtins::controls
