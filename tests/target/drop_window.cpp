// The drop window: a target for WM_DROPFILES (logged by the input watch)
// and for OLE drops.
#include "drop_target.h"
#include "other_windows.h"
#include "target_window.h"

namespace vorn::target {

namespace {

constexpr wchar_t dropClass[] = L"VornTargetDrop";

class DropWindow : public TopWindow {
 public:
  explicit DropWindow(DropKinds kinds) : kinds_(kinds) {}

  // WS_EX_ACCEPTFILES is set only for files or both, so WM_DROPFILES arrives only in those modes.
  bool open() {
    DWORD exStyle = kinds_ != DropKinds::ole ? WS_EX_ACCEPTFILES : 0;
    return create(exStyle, dropClass, L"Vorn target drop", WS_OVERLAPPEDWINDOW,
                  placeClient(300, 200, 400, 300, WS_OVERLAPPEDWINDOW, false));
  }

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE:
        // For ole or both, the window registers an OLE target. Returning -1 from WM_CREATE makes
        // window creation fail, so open returns false when registration failed.
        if (kinds_ != DropKinds::files) {
          target_ = makeFileDropTarget(hwnd());
          if (FAILED(RegisterDragDrop(hwnd(), target_.get()))) target_.reset();
          if (!target_) return -1;
        }
        return 0;
      // Revokes only when a target was registered, that is, in ole or both mode. It then falls
      // through to the base handler.
      case WM_DESTROY:
        if (target_) RevokeDragDrop(hwnd());
        break;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd(), &paint);
        RECT client;
        GetClientRect(hwnd(), &client);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, L"Drop files here", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd(), &paint);
        return 0;
      }
    }
    return TopWindow::onMessage(message, wParam, lParam);
  }

 private:
  DropKinds kinds_;
  platform::win32::ComPtr<IDropTarget> target_;
};

}  // namespace

// The class is registered on the first call only; if that failed, every later call returns false.
bool openDrop(DropKinds kinds) {
  static bool registered = TargetWindow::registerClass(dropClass);
  if (!registered) return false;
  auto window = std::make_unique<DropWindow>(kinds);
  if (!window->open()) return false;
  return showOpened(std::move(window));
}

}  // namespace vorn::target
