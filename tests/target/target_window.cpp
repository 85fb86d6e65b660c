// The window base and the open-window set (target_window.h).
#include "target_window.h"
#include "command_words.h"
#include "event_log.h"
#include "input_watch.h"
#include "notifications.h"
#include <algorithm>

namespace vorn::target {

TargetWindow::~TargetWindow() {
  // Destroyed with the object still attached, the window would route its
  // last messages to a half-destroyed object.
  if (window_) SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

WNDCLASSEXW windowClass(const wchar_t* name, WNDPROC procedure, int background, UINT style) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  wc.lpszClassName = name;
  return wc;
}

bool TargetWindow::registerClass(const std::wstring& name, UINT style) {
  const WNDCLASSEXW wc = windowClass(name.c_str(), route, COLOR_BTNFACE, style);
  if (RegisterClassExW(&wc)) return true;
  // Registered before: usable only if its windows route here too (the hang
  // window's and the MDI child's classes do not).
  WNDCLASSEXW known = {};
  known.cbSize = sizeof known;
  return GetClassInfoExW(wc.hInstance, name.c_str(), &known) && known.lpfnWndProc == route;
}

bool TargetWindow::create(DWORD exStyle, const std::wstring& windowClass,
                          const std::wstring& title, DWORD style, RECT place, HWND parent,
                          HMENU menu) {
  // route() takes the handle at WM_NCCREATE, before WM_CREATE runs.
  HWND hwnd = CreateWindowExW(exStyle, windowClass.c_str(), title.c_str(), style, place.left,
                              place.top, place.right - place.left, place.bottom - place.top,
                              parent, menu, GetModuleHandleW(nullptr), this);
  // A window that got as far as WM_CREATE took its menu down with it.
  if (!hwnd && menu && !(style & WS_CHILD) && IsMenu(menu)) DestroyMenu(menu);
  return hwnd != nullptr;
}

LRESULT TargetWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return defaultProc(hwnd(), message, wParam, lParam);
}

LRESULT TargetWindow::defaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK TargetWindow::route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TargetWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<TargetWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
    if (self) self->window_.reset(hwnd);
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (self->logging_) logNotification(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    self->logging_ = false;
    if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
      eventLog().write("closed " + windowField(hwnd) + " " + quoteText(utf8(textOf(hwnd))));
  }
  if (message != WM_NCDESTROY) return self->onMessage(message, wParam, lParam);
  LRESULT result = self->defaultProc(hwnd, message, wParam, lParam);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  self->window_.release();
  self->onGone();
  return result;
}

TargetWindow* WindowSet::add(std::unique_ptr<TargetWindow> window) {
  HWND hwnd = window->hwnd();
  eventLog().write("opened " + windowField(hwnd) + " hwnd=" + hex(ULONG_PTR(hwnd), 8) + " " +
                   quoteText(utf8(textOf(hwnd))));
  window->logging_ = true;
  open_.push_back(std::move(window));
  return open_.back().get();
}

bool showOpened(std::unique_ptr<TargetWindow> window) {
  HWND hwnd = window->hwnd();
  openWindows().add(std::move(window));
  watchInput(hwnd);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  return true;
}

void WindowSet::forget(TargetWindow* window) {
  auto found = std::find_if(open_.begin(), open_.end(),
                            [window](const auto& held) { return held.get() == window; });
  if (found == open_.end()) return;  // gone before add() took it: its creator holds it
  open_.erase(found);
}

void WindowSet::closeAll() {
  while (!open_.empty()) {
    TargetWindow* last = open_.back().get();
    // forget() erases it when the window goes; if it would not go, it is dropped.
    if (!DestroyWindow(last->hwnd()) && !open_.empty() && open_.back().get() == last)
      open_.pop_back();
  }
}

WindowSet& openWindows() {
  static WindowSet windows;
  return windows;
}

RECT placeClient(int x, int y, int width, int height, DWORD style, bool menu) {
  RECT r = {0, 0, width, height};
  AdjustWindowRect(&r, style, menu);
  OffsetRect(&r, x - r.left, y - r.top);
  return r;
}

}  // namespace vorn::target
