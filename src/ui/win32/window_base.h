// One small base for every window of ours: the class registration, `this`
// kept with the window from WM_NCCREATE, messages sent to a member, and the
// HWND owned so a window object never outlives its window or the reverse.
#pragma once
#include <windows.h>
#include "platform/win32/control_hook.h"
#include "platform/win32/unique_handle.h"

namespace vorn::ui::win32 {

using platform::win32::hookControl;
using platform::win32::UniqueFont;
using platform::win32::UniqueWindow;

class BaseWindow {
 public:
  BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;
  // Detaches first, so the window's last messages never reach a half-destroyed object.
  virtual ~BaseWindow();

  HWND hwnd() const { return window_.get(); }

 protected:
  // Registers the class once per process and creates the window. `clientWidth`
  // and `clientHeight` size the client area.
  bool createWindow(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* title,
                    int x, int y, int clientWidth, int clientHeight);

  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  UniqueWindow window_;
};

// The rectangle spanning every monitor.
RECT virtualDesktop();

}  // namespace vorn::ui::win32
