// The hang window's thread (hang_window.h).
#include "hang_window.h"
#include "command_words.h"
#include "event_log.h"
#include "input_watch.h"
#include "target_window.h"
#include "platform/win32/unique_handle.h"
#include <string>

namespace vorn::target {

namespace {

namespace win32 = platform::win32;

// WM_APP + 1 lies in the range Windows leaves to applications, so it cannot clash with a system
// message; its wParam carries the sleep in milliseconds.
constexpr UINT hangMessage = WM_APP + 1;

}  // namespace

LRESULT CALLBACK HangWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is the first message that carries the create parameters, and run passes `this` as
  // lpCreateParams, so later messages can find the HangWindow through GWLP_USERDATA.
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      LONG_PTR(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  switch (message) {
    case hangMessage:
      eventLog().write("hang " + windowField(hwnd) + " ms=" + std::to_string(wParam));
      // Sleeping inside the window procedure stops this thread from reading messages, so this
      // window stops answering for wParam milliseconds while windows on other threads keep
      // answering.
      Sleep(DWORD(wParam));
      eventLog().write("answering " + windowField(hwnd));
      return 0;
    case WM_CLOSE:
      // The thread destroys the window when its loop ends.
      if (auto* self = reinterpret_cast<HangWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
        self->hwnd_ = nullptr;
      // Ends the GetMessageW loop in run; returning here keeps DefWindowProcW from destroying the
      // window on this message.
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      eventLog().write("closed " + windowField(hwnd) + " " + quoteText(utf8(textOf(hwnd))));
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Runs on thread_. It registers the class, creates the window with `this` as its create parameter
// and then signals `created` whether or not creation worked, so open never waits forever.
void HangWindow::run(HANDLE created) {
  const WNDCLASSEXW wc = windowClass(hangClass, windowProc, COLOR_WINDOW);
  RegisterClassExW(&wc);
  RECT place = {0, 0, 300, 120};
  AdjustWindowRect(&place, WS_OVERLAPPEDWINDOW, FALSE);
  win32::UniqueWindow window(CreateWindowExW(0, hangClass, L"Vorn target hang",
                                             WS_OVERLAPPEDWINDOW, 500, 60,
                                             place.right - place.left, place.bottom - place.top,
                                             nullptr, nullptr, wc.hInstance, this));
  if (window) {
    eventLog().write("opened " + windowField(window.get()) + " hwnd=" +
                     hex(ULONG_PTR(window.get()), 8) + " " +
                     quoteText(utf8(textOf(window.get()))));
    watchInput(window.get());
    ShowWindow(window.get(), SW_SHOWNORMAL);
    // hwnd_ is stored only after logging, watching and showing, so open sees a handle only once
    // the window is ready.
    hwnd_ = window.get();
  }
  // Must follow the store to hwnd_, because open reads hwnd_ as soon as this wait ends.
  SetEvent(created);
  if (!window) return;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Cleared before destruction, so hang cannot post to a window that is going away.
  hwnd_ = nullptr;
  window.reset();
}

// When the window is open, this returns at once. Otherwise it joins an ended thread, because
// assigning to a joinable std::thread calls std::terminate. It then starts run and blocks on the
// manual-reset event until run has stored the handle or given up.
bool HangWindow::open() {
  if (hwnd_) return true;
  // Closed by a command: its thread has ended or is ending.
  if (thread_.joinable()) thread_.join();
  win32::UniqueHandle created(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!created) return false;
  thread_ = std::thread(&HangWindow::run, this, created.get());
  WaitForSingleObject(created.get(), INFINITE);
  return hwnd_ != nullptr;
}

bool HangWindow::hang(DWORD ms) {
  // Opens the window first if needed. The post returns at once, so the caller is never held by the
  // hang.
  return open() && PostMessageW(hwnd_, hangMessage, ms, 0);
}

void HangWindow::requestClose() {
  // exchange lets only one caller post WM_CLOSE, even when calls race. It clears hwnd_ at once, so
  // a later hang reopens a window instead of posting to the closing one.
  if (HWND hwnd = hwnd_.exchange(nullptr)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void HangWindow::close() {
  requestClose();
  // The thread reads WM_CLOSE only after any Sleep in progress returns, so this join can last as
  // long as that hang.
  if (thread_.joinable()) thread_.join();
}

// Function-local static, built on first use; its destructor closes the window when the program
// exits.
HangWindow& hangWindow() {
  static HangWindow window;
  return window;
}

}  // namespace vorn::target
