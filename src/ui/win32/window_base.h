// One small base for every window of ours: the class registration, `this`
// kept with the window from WM_NCCREATE, messages sent to a member, and the
// HWND owned so a window object never outlives its window or the reverse.
#pragma once
#include <windows.h>
#include <utility>

namespace vorn::ui::win32 {

// Owns a window: destroyed with the object.
class UniqueWindow {
 public:
  UniqueWindow() = default;
  explicit UniqueWindow(HWND hwnd) : hwnd_(hwnd) {}
  ~UniqueWindow() { reset(); }
  UniqueWindow(UniqueWindow&& other) noexcept : hwnd_(std::exchange(other.hwnd_, nullptr)) {}
  UniqueWindow& operator=(UniqueWindow&& other) noexcept {
    if (this != &other) {
      reset();
      hwnd_ = std::exchange(other.hwnd_, nullptr);
    }
    return *this;
  }
  HWND get() const { return hwnd_; }
  HWND release() { return std::exchange(hwnd_, nullptr); }
  void reset() {
    if (hwnd_) DestroyWindow(std::exchange(hwnd_, nullptr));
  }

 private:
  HWND hwnd_ = nullptr;
};

// Owns a GDI object (font, brush, ...).
template <typename Handle>
class UniqueGdi {
 public:
  UniqueGdi() = default;
  explicit UniqueGdi(Handle handle) : handle_(handle) {}
  ~UniqueGdi() { reset(); }
  UniqueGdi(const UniqueGdi&) = delete;
  UniqueGdi& operator=(const UniqueGdi&) = delete;
  Handle get() const { return handle_; }
  void reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};
using UniqueFont = UniqueGdi<HFONT>;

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

// Sends a control's messages through `handler` first (SetWindowSubclass).
using ControlHook = bool (*)(void* owner, HWND control, UINT message, WPARAM wParam,
                             LPARAM lParam, LRESULT& result);
bool hookControl(HWND control, ControlHook handler, void* owner);

// The rectangle spanning every monitor.
RECT virtualDesktop();

}  // namespace vorn::ui::win32
