// The script's hot keys are registered with a message-only window of the
// main thread: WM_HOTKEY comes to it in any pump of that thread (a SLEEP,
// the pump between statements), and its window procedure runs the handler.
#include <windows.h>
#include "builtins/input/hot_keys.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::input {

namespace {

constexpr wchar_t kClassName[] = L"VornScriptHotKeys";

LRESULT CALLBACK hotKeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HOTKEY) {
    fireHotKey(static_cast<int32_t>(wParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class WindowHotKeyRegistry : public HotKeyRegistry {
 public:
  bool registerKey(int32_t id, int32_t modifiers, int32_t virtualKey) override {
    HWND target = window();
    return target && RegisterHotKey(target, id, static_cast<UINT>(modifiers), static_cast<UINT>(virtualKey));
  }
  void unregisterKey(int32_t id) override {
    if (window_) UnregisterHotKey(window_.get(), id);
  }

 private:
  HWND window() {
    if (!window_) {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = hotKeyProc;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = kClassName;
      RegisterClassW(&windowClass);  // fails harmlessly when registered before
      window_.reset(CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr));
    }
    return window_.get();
  }

  platform::win32::UniqueWindow window_;
};

}  // namespace

HotKeyRegistry& hotKeyRegistry() {
  static WindowHotKeyRegistry registry;
  return registry;
}

}  // namespace vorn::builtins::input
