// The items window: what the item functions must tell apart beyond the
// controls window. Two buttons of one caption, a disabled checked box, a
// combo box that refuses every selection (and logs each refusal and each
// drop-down), a list view without check boxes, a list box with very long
// entries, a multiple-selection list box that logs how it is selected, and
// a trap list view whose second row's text hangs the program once (8 s)
// and whose third row's text ends it.
#include <windows.h>
#include <commctrl.h>
#include <initializer_list>
#include <string>
#include "event_log.h"
#include "items_window.h"
#include "target_window.h"

namespace vorn::target {

namespace {

enum ItemId : int {
  idSameUpper = 401,
  idSameLower = 402,
  idLocked = 403,
  idStubborn = 404,
  idPlainView = 405,
  idLongList = 406,
  idPens = 407,
  idTrap = 408,
};

// Refuses CB_SETCURSEL and the arrow keys, so no selection ever sticks.
LRESULT CALLBACK stubbornCombo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case CB_SETCURSEL:
      eventLog().write("refused CB_SETCURSEL index=" + std::to_string(int(wParam)));
      return CB_ERR;
    case CB_SHOWDROPDOWN:
      eventLog().write("cb_showdropdown show=" + std::to_string(int(wParam)));
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT) return 0;
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// Logs the selection messages a multiple-selection list box gets (they
// send no notification).
LRESULT CALLBACK loggedSelection(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == LB_SETSEL)
    eventLog().write("lb_setsel select=" + std::to_string(int(wParam)) + " index=" + std::to_string(int(lParam)));
  else if (message == LB_SETCARETINDEX)
    eventLog().write("lb_setcaretindex index=" + std::to_string(int(wParam)));
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// Row 1's text hangs the program the first time it is asked; row 2's ends
// the program (a target that stops answering or goes away mid-operation).
LRESULT CALLBACK trapRows(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  static bool hung = false;
  if (message == LVM_GETITEMTEXTW && wParam == 1 && !hung) {
    hung = true;
    eventLog().write("trap hang");
    Sleep(8000);
    eventLog().write("trap awake");
  } else if (message == LVM_GETITEMTEXTW && wParam == 2) {
    eventLog().write("trap exit");
    ExitProcess(3);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

HWND addRows(HWND view, const wchar_t* heading, std::initializer_list<const wchar_t*> rows) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 100;
  column.pszText = const_cast<wchar_t*>(heading);
  SendMessageW(view, LVM_INSERTCOLUMNW, 0, LPARAM(&column));
  int i = 0;
  for (const wchar_t* row : rows) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = i++;
    item.pszText = const_cast<wchar_t*>(row);
    SendMessageW(view, LVM_INSERTITEMW, 0, LPARAM(&item));
  }
  return view;
}

class ItemsWindow : public TopWindow {
 public:
  bool open() {
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    return create(0, itemsClass, L"Vorn target items", style, placeClient(80, 80, 460, 320, style, false));
  }

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      build();
      return 0;
    }
    return TopWindow::onMessage(message, wParam, lParam);
  }

 private:
  HWND add(DWORD exStyle, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h) {
    return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd(),
                           HMENU(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
  }

  void build() {
    add(0, L"Button", L"Same", WS_TABSTOP | BS_PUSHBUTTON, idSameUpper, 10, 10, 90, 24);
    add(0, L"Button", L"Same", WS_TABSTOP | BS_PUSHBUTTON, idSameLower, 10, 44, 90, 24);
    HWND locked = add(0, L"Button", L"Locked", BS_AUTOCHECKBOX | WS_DISABLED, idLocked, 10, 80, 120, 20);
    SendMessageW(locked, BM_SETCHECK, BST_CHECKED, 0);

    HWND combo = add(0, L"ComboBox", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, idStubborn, 150, 10, 120, 120);
    for (const wchar_t* entry : {L"Stay", L"Go", L"Move"}) SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(entry));
    SetWindowSubclass(combo, stubbornCombo, 1, 0);

    HWND view = add(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, idPlainView,
                    150, 60, 140, 120);
    addRows(view, L"Place", {L"north", L"south", L"east"});

    HWND list = add(0, L"ListBox", L"", WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, idLongList, 300, 10, 140,
                    120);
    const std::wstring shorter(3000, L'x'), longer(100000, L'y');
    for (const wchar_t* entry : {shorter.c_str(), longer.c_str(), L"after long"})
      SendMessageW(list, LB_ADDSTRING, 0, LPARAM(entry));

    HWND pens = add(0, L"ListBox", L"", WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_MULTIPLESEL, idPens,
                    300, 140, 140, 80);
    for (const wchar_t* entry : {L"Red", L"Green", L"Blue", L"Yellow"})
      SendMessageW(pens, LB_ADDSTRING, 0, LPARAM(entry));
    SetWindowSubclass(pens, loggedSelection, 1, 0);

    HWND trap = add(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", LVS_REPORT, idTrap, 150, 200, 140, 100);
    addRows(trap, L"Trap", {L"calm", L"freeze", L"vanish"});
    SetWindowSubclass(trap, trapRows, 1, 0);
  }
};

}  // namespace

bool openItems() {
  static bool registered = TargetWindow::registerClass(itemsClass);
  if (!registered) return false;
  auto window = std::make_unique<ItemsWindow>();
  if (!window->open()) return false;
  return showOpened(std::move(window));
}

}  // namespace vorn::target
