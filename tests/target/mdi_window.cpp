// The MDI frame: a client window and one child holding an edit.
#include "other_windows.h"
#include "target_window.h"

namespace vorn::target {

namespace {

constexpr wchar_t frameClass[] = L"VornTargetMdiFrame";
constexpr wchar_t childClass[] = L"VornTargetMdiChild";
// idFirstChild is the id the MDI client gives the first child it lists on the Window menu; the
// rest follow upward. It sits well above the menu's own ids, such as 400.
constexpr int idClient = 100, idChildEdit = 101, idWindowCascade = 400, idFirstChild = 0xFF00;

LRESULT CALLBACK childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Created with zero size; the WM_SIZE case below stretches it over the child's client area.
      CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 0, 0, 0,
                      0, hwnd, HMENU(INT_PTR(idChildEdit)), GetModuleHandleW(nullptr), nullptr);
      break;
    case WM_SIZE:
      // For WM_SIZE, the low word of lParam is the new client width and the high word is the
      // height.
      MoveWindow(GetDlgItem(hwnd, idChildEdit), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break;  // DefMDIChildProc needs WM_SIZE too
    case WM_SETFOCUS:
      // Hands focus on to the edit, so typing into the MDI child reaches it.
      SetFocus(GetDlgItem(hwnd, idChildEdit));
      return 0;
  }
  return DefMDIChildProcW(hwnd, message, wParam, lParam);
}

class MdiFrame : public TopWindow {
 public:
  bool open() {
    // The bar is passed to create for the frame to use, and windowMenu_ becomes part of it through
    // MF_POPUP.
    HMENU bar = CreateMenu();
    windowMenu_ = CreatePopupMenu();
    AppendMenuW(windowMenu_, MF_STRING, idWindowCascade, L"&Cascade");
    AppendMenuW(bar, MF_POPUP, UINT_PTR(windowMenu_), L"&Window");
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    return create(0, frameClass, L"Vorn target MDI", style,
                  placeClient(200, 80, 480, 360, style, true), nullptr, bar);
  }

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE: {
        // Names the menu where the client appends its list of child windows, and the id of the
        // first listed child.
        CLIENTCREATESTRUCT client = {windowMenu_, idFirstChild};
        client_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                  WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL |
                                      WS_VISIBLE,
                                  0, 0, 0, 0, hwnd(), HMENU(INT_PTR(idClient)),
                                  GetModuleHandleW(nullptr), &client);
        // Returning -1 from WM_CREATE makes window creation fail, so open returns false.
        if (!client_) return -1;
        MDICREATESTRUCTW child = {};
        child.szClass = childClass;
        child.szTitle = L"MDI child 1";
        child.hOwner = GetModuleHandleW(nullptr);
        child.x = child.y = 10;
        child.cx = 300;
        child.cy = 200;
        // Sent to the client, which creates the childClass window; that child's own WM_CREATE
        // makes its edit.
        SendMessageW(client_, WM_MDICREATE, 0, LPARAM(&child));
        return 0;
      }
      case WM_COMMAND:
        // lParam 0 means a menu item or accelerator, not a control, so a child window with id 400
        // cannot trigger the cascade.
        if (lParam == 0 && LOWORD(wParam) == idWindowCascade) {
          SendMessageW(client_, WM_MDICASCADE, 0, 0);
          return 0;
        }
        break;
    }
    return TopWindow::onMessage(message, wParam, lParam);
  }

  // A frame must pass unhandled messages to DefFrameProcW along with the client handle, which also
  // sizes the client to fill the frame, instead of DefWindowProcW.
  LRESULT defaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefFrameProcW(hwnd, client_, message, wParam, lParam);
  }

 private:
  HMENU windowMenu_ = nullptr;  // owned by the menu bar
  HWND client_ = nullptr;       // a child: destroyed with the frame
};

bool registerChildClass() {
  const WNDCLASSEXW wc = windowClass(childClass, childProc, COLOR_WINDOW);
  // A class already registered by an earlier call counts as success.
  return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool openMdi() {
  // Runs once. Because of the && short-circuit, registerChildClass is tried only after the frame
  // class registers, and a failure is remembered for every later call.
  static bool registered = TargetWindow::registerClass(frameClass) && registerChildClass();
  if (!registered) return false;
  auto frame = std::make_unique<MdiFrame>();
  if (!frame->open()) return false;
  return showOpened(std::move(frame));
}

}  // namespace vorn::target
