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
  // Closes the window and waits for its thread (a hang runs out first).
  void close();

 private:
  void run(HANDLE created);
  std::thread thread_;
  std::atomic<HWND> hwnd_{nullptr};
};

HangWindow& hangWindow();

}  // namespace vorn::target
