// Wakes the main thread through a message-only window: a posted message
// reaches it from our own pumps and from every modal loop (message boxes,
// menus), and its window procedure runs the queued work.
#include <windows.h>
#include <atomic>
#include "platform/main_thread.h"

namespace vorn::platform {

namespace {

constexpr UINT kWakeMessage = WM_APP + 0x3A0;
constexpr wchar_t kClassName[] = L"VornMainThreadWork";

std::atomic<HWND> wakeWindow{nullptr};
std::atomic<bool> wakePosted{false};

LRESULT CALLBACK wakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWakeMessage) {
    wakePosted.store(false, std::memory_order_release);
    serviceMainThread();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void prepareMainThreadWake() {
  HWND old = wakeWindow.load(std::memory_order_acquire);
  if (old && GetWindowThreadProcessId(old, nullptr) == GetCurrentThreadId()) return;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = wakeProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);  // fails harmlessly when registered before
  HWND window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  wakeWindow.store(window, std::memory_order_release);
  wakePosted.store(false, std::memory_order_release);
  // A window of a thread that no longer is the main one is left alone: it
  // goes with its thread.
}

void wakeMainThread() {
  HWND window = wakeWindow.load(std::memory_order_acquire);
  if (!window) return;
  if (wakePosted.exchange(true, std::memory_order_acq_rel)) return;
  if (!PostMessageW(window, kWakeMessage, 0, 0)) wakePosted.store(false, std::memory_order_release);
}

}  // namespace vorn::platform
