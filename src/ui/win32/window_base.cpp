// The base window.
#include "ui/win32/window_base.h"

namespace vorn::ui::win32 {

// Looks the class up before registering it, since RegisterClassExW fails for a name already
// registered in this module and later windows of the same class must still be created; `this`
// travels as the creation parameter for windowProc to claim at WM_NCCREATE.
bool BaseWindow::createWindow(const wchar_t* className, DWORD exStyle, DWORD style,
                              const wchar_t* title, int x, int y, int clientWidth,
                              int clientHeight) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExW(instance, className, &existing)) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    if (!RegisterClassExW(&windowClass)) return false;
  }
  RECT frame = {0, 0, clientWidth, clientHeight};
  // Grows the rectangle from the client size to the whole window's size for this style and
  // extended style, so left and top go negative and right - left, bottom - top give the outer size
  // passed on.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  HWND hwnd = CreateWindowExW(exStyle, className, title, style, x, y, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance, this);
  // WM_NCCREATE already stored the handle; a failed creation leaves none.
  return hwnd != nullptr;
}

// With GWLP_USERDATA at zero, windowProc finds no object, so messages sent while the window_
// member later disposes of the window go to DefWindowProcW, not to a destroyed derived part.
BaseWindow::~BaseWindow() {
  if (hwnd()) SetWindowLongPtrW(hwnd(), GWLP_USERDATA, 0);
}

LRESULT BaseWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd(), message, wParam, lParam);
}

LRESULT CALLBACK BaseWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find zero here and go
  // straight to DefWindowProcW.
  auto* self = reinterpret_cast<BaseWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<BaseWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Stored before CreateWindowExW returns, so hwnd() already works in handleMessage for
    // WM_NCCREATE and WM_CREATE.
    self->window_ = UniqueWindow(hwnd);
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window is gone: the object must not destroy it again.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->window_.release();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->handleMessage(message, wParam, lParam);
}

// Left and top are negative when a monitor lies left of or above the primary one: with left -1920
// and width 3840 the rectangle spans -1920 to 1920.
RECT virtualDesktop() {
  int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace vorn::ui::win32
