// The window that stops answering on command. It runs on a thread of its
// own, so the command window and the other windows answer meanwhile.
#pragma once
#include <windows.h>
#include <atomic>
#include <thread>

namespace vorn::target {

inline constexpr wchar_t hangClass[] = L"VornTargetHang";

class HangWindow {
 public:
  HangWindow() = default;
  ~HangWindow() { close(); }
  HangWindow(const HangWindow&) = delete;
  HangWindow& operator=(const HangWindow&) = delete;

  // Opens the window unless it is open.
  bool open();
  // Makes its thread sleep `ms` without reading its messages.
  bool hang(DWORD ms);
  // Asks the window to close; the next open() waits for its thread.
  void requestClose();
  // Closes the window and waits for its thread (a hang runs out first).
  void close();
  HWND hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void run(HANDLE created);
  std::thread thread_;
  // The open window; null from the moment it is asked to close, so no hang
  // is posted to a window about to go.
  std::atomic<HWND> hwnd_{nullptr};
};

HangWindow& hangWindow();

}  // namespace vorn::target
