#include "platform/win32/control_hook.h"

namespace vorn::platform::win32 {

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

}  // namespace vorn::platform::win32
