// Windows with a chosen title and class: what window searches look for.
#include "input_watch.h"
#include "other_windows.h"
#include "target_window.h"

namespace vorn::target {

namespace {

class TitledWindow : public TopWindow {
 public:
  bool open(const std::wstring& title, const std::wstring& windowClass) {
    return create(0, windowClass, title, WS_OVERLAPPEDWINDOW,
                  placeClient(120, 120, 320, 160, WS_OVERLAPPEDWINDOW, false));
  }
};

}  // namespace

bool openTitled(const std::wstring& title, const std::wstring& windowClass, bool hidden) {
  if (!TargetWindow::registerClass(windowClass)) return false;
  auto window = std::make_unique<TitledWindow>();
  // A class of the same name that another module registered routes elsewhere.
  if (!window->open(title, windowClass)) return false;
  HWND hwnd = window->hwnd();
  openWindows().add(std::move(window));
  watchInput(hwnd);
  if (!hidden) ShowWindow(hwnd, SW_SHOWNORMAL);
  return true;
}

}  // namespace vorn::target
