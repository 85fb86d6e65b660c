// The base of the program's windows: the procedure stores the object at
// WM_NCCREATE, sends every message to its handler, logs the notifications
// its controls send, and lets the object go at WM_NCDESTROY. Top-level
// windows of the main thread live in the open-window set, which deletes
// each when its window is gone.
#pragma once
#include <windows.h>
#include "platform/win32/unique_handle.h"
#include <memory>
#include <string>
#include <vector>

namespace vorn::target {

// A window class of this program: its procedure, background colour and
// styles, the arrow cursor.
WNDCLASSEXW windowClass(const wchar_t* name, WNDPROC procedure, int background, UINT style = 0);

class TargetWindow {
 public:
  virtual ~TargetWindow();
  TargetWindow(const TargetWindow&) = delete;
  TargetWindow& operator=(const TargetWindow&) = delete;
  HWND hwnd() const { return window_.get(); }

  // Registers a class whose windows route here; a class this process
  // registered before counts as done.
  static bool registerClass(const std::wstring& name, UINT style = 0);

 protected:
  TargetWindow() = default;
  bool create(DWORD exStyle, const std::wstring& windowClass, const std::wstring& title,
              DWORD style, RECT place, HWND parent = nullptr, HMENU menu = nullptr);
  virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // What a message not handled gets (DefWindowProc; an MDI frame differs).
  virtual LRESULT defaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The window is destroyed; the object may delete itself here.
  virtual void onGone() {}

 private:
  friend class WindowSet;
  static LRESULT CALLBACK route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  platform::win32::UniqueWindow window_;
  // Notifications are logged from add() to WM_DESTROY: filling and emptying
  // the controls would log a line per item.
  bool logging_ = false;
};

// The top-level windows of the main thread.
class WindowSet {
 public:
  // Takes a window whose create() succeeded and logs its opening.
  TargetWindow* add(std::unique_ptr<TargetWindow> window);
  // Deletes the object of a window that is gone.
  void forget(TargetWindow* window);
  // Destroys every window (at the end of the run).
  void closeAll();

 private:
  std::vector<std::unique_ptr<TargetWindow>> open_;
};

WindowSet& openWindows();

// Adds a window whose create() succeeded to the open set, logs the input
// it receives and shows it. True, for the open commands' results.
bool showOpened(std::unique_ptr<TargetWindow> window);

// A top-level window of the open-window set.
class TopWindow : public TargetWindow {
 protected:
  void onGone() override { openWindows().forget(this); }
};

// The outer rectangle for a client area of the given size at (x, y).
RECT placeClient(int x, int y, int width, int height, DWORD style, bool menu);

}  // namespace vorn::target
