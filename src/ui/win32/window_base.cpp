// The base window and control hooks.
#include "ui/win32/window_base.h"

namespace vorn::ui::win32 {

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
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  HWND hwnd = CreateWindowExW(exStyle, className, title, style, x, y, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance, this);
  // WM_NCCREATE already stored the handle; a failed creation leaves none.
  return hwnd != nullptr;
}

BaseWindow::~BaseWindow() {
  if (hwnd()) SetWindowLongPtrW(hwnd(), GWLP_USERDATA, 0);
}

LRESULT BaseWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd(), message, wParam, lParam);
}

LRESULT CALLBACK BaseWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<BaseWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<BaseWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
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

namespace {

// A hooked control's own procedure and its hook, kept as a window property.
// Not comctl32's subclassing: loading comctl32 for it was a tenth of an
// empty script's start under Wine.
struct ControlHookState {
  WNDPROC original;
  ControlHook handler;
  void* owner;
};

constexpr wchar_t kControlHookProperty[] = L"vorn.ControlHook";

LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = static_cast<ControlHookState*>(GetPropW(hwnd, kControlHookProperty));
  if (!state) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  if (state->handler(state->owner, hwnd, message, wParam, lParam, result)) return result;
  WNDPROC original = state->original;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(hwnd, kControlHookProperty);
    delete state;
  }
  return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace

bool hookControl(HWND control, ControlHook handler, void* owner) {
  if (!control || GetPropW(control, kControlHookProperty)) return false;
  auto* state = new ControlHookState{nullptr, handler, owner};
  if (!SetPropW(control, kControlHookProperty, state)) {
    delete state;
    return false;
  }
  state->original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc)));
  if (!state->original) {
    RemovePropW(control, kControlHookProperty);
    delete state;
    return false;
  }
  return true;
}

RECT virtualDesktop() {
  int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace vorn::ui::win32
