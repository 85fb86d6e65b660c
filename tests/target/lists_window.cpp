// "Vorn target lists" (VornTargetLists), client area 700 x 520:
//   201 list box of 10,000 entries "Entry 1" ... "Entry 10000"
//   202 list box: "Short", 3,000 "x", 100,000 "y", "After"
//   203 drop-down list: "One", 3,000 "z", "Three" (the long one selected)
//   204 list view (report), 10,000 rows "Row N" / "Cell N", columns Row and Text
//   205 multi-line edit holding 100,000 characters: 1,000 lines of 98 digits
//   206 toolbar: "Short", a 3,000-character text, "Tail"
//   207 status bar: "Fits", 600 "s", 3,000 "t"
#include <windows.h>
#include <commctrl.h>
#include <atomic>
#include <memory>
#include <string>
#include "event_log.h"
#include "lists_window.h"
#include "target_window.h"

namespace vorn::target {

namespace {

constexpr wchar_t listsClass[] = L"VornTargetLists";
constexpr int idLongList = 201, idWideList = 202, idWideCombo = 203, idRows = 204, idBigEdit = 205,
              idToolbar = 206, idStatus = 207;
// stallEntry is a zero-based index, and the entries are numbered from 1, so index 5000 holds
// "Entry 5001".
constexpr int entries = 10000, stallEntry = 5000;

// These values are written by armListStall and read by the window thread in stallingList, which is
// why they are atomic.
std::atomic<DWORD> stallMs{0};
std::atomic<bool> stallExit{false}, stallArmed{false};

LRESULT CALLBACK stallingList(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // exchange(false) both tests and disarms, so only the first matching read after arming stalls.
  // LB_GETTEXTLEN also matches, so a reader that asks for the length before the text stalls on the
  // length.
  if ((message == LB_GETTEXT || message == LB_GETTEXTLEN) && wParam == stallEntry && stallArmed.exchange(false)) {
    // Written before the exit or the sleep, so the log records the stall even when the process
    // ends.
    eventLog().write(stallExit ? "stall exit" : "stall ms=" + std::to_string(stallMs.load()));
    if (stallExit) ExitProcess(3);
    // The sender of LB_GETTEXT waits for this window thread, so the sleep holds that caller for
    // stallMs milliseconds.
    Sleep(stallMs);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

class ListsWindow : public TopWindow {
 public:
  bool open() {
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    return create(0, listsClass, L"Vorn target lists", style, placeClient(60, 60, 700, 520, style, false));
  }

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The children are built during WM_CREATE, then the message still reaches TopWindow below.
    if (message == WM_CREATE) build();
    if (message == WM_SIZE) {
      // The toolbar and status bar do not follow their parent's size on their own: TB_AUTOSIZE and
      // a forwarded WM_SIZE make them refit. The message then falls through to TopWindow as well.
      SendMessageW(GetDlgItem(hwnd(), idToolbar), TB_AUTOSIZE, 0, 0);
      SendMessageW(GetDlgItem(hwnd(), idStatus), WM_SIZE, 0, 0);
    }
    return TopWindow::onMessage(message, wParam, lParam);
  }

 private:
  HWND add(const wchar_t* cls, DWORD style, int id, int x, int y, int width, int height) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, hwnd(),
                           HMENU(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
  }

  void build() {
    // LBS_NOINTEGRALHEIGHT keeps the given 200-pixel height instead of rounding it down to whole
    // rows.
    HWND longList = add(L"ListBox", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, idLongList, 10, 40, 150, 200);
    // Reserves room for 10,000 items and 240,000 bytes of strings (24 per item) before the 10,000
    // LB_ADDSTRING calls.
    SendMessageW(longList, LB_INITSTORAGE, entries, entries * 24);
    for (int i = 1; i <= entries; ++i)
      SendMessageW(longList, LB_ADDSTRING, 0, LPARAM((L"Entry " + std::to_wstring(i)).c_str()));
    // The subclass is added after filling, so the 10,000 adds never pass through stallingList.
    SetWindowSubclass(longList, stallingList, 1, 0);

    HWND wideList = add(L"ListBox", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, idWideList, 170, 40, 150, 200);
    for (const std::wstring& text :
         {std::wstring(L"Short"), std::wstring(3000, L'x'), std::wstring(100000, L'y'), std::wstring(L"After")})
      SendMessageW(wideList, LB_ADDSTRING, 0, LPARAM(text.c_str()));

    HWND combo = add(L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, idWideCombo, 330, 40, 150, 200);
    for (const std::wstring& text : {std::wstring(L"One"), std::wstring(3000, L'z'), std::wstring(L"Three")})
      SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(text.c_str()));
    // Index 1 is the 3,000-character entry, so the closed combo box shows the long text.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);

    HWND rows = add(WC_LISTVIEWW, WS_BORDER | LVS_REPORT, idRows, 10, 250, 310, 200);
    const wchar_t* columns[] = {L"Row", L"Text"};
    for (int i = 0; i < 2; ++i) {
      LVCOLUMNW column = {};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = 120;
      column.pszText = const_cast<wchar_t*>(columns[i]);
      SendMessageW(rows, LVM_INSERTCOLUMNW, i, LPARAM(&column));
    }
    // Sizes the list view's storage for 10,000 items before they are inserted one by one.
    SendMessageW(rows, LVM_SETITEMCOUNT, entries, 0);
    for (int i = 0; i < entries; ++i) {
      std::wstring row = L"Row " + std::to_wstring(i + 1), cell = L"Cell " + std::to_wstring(i + 1);
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = row.data();
      SendMessageW(rows, LVM_INSERTITEMW, 0, LPARAM(&item));
      // LVM_INSERTITEMW fills only column 0; the Text column of row i is set through
      // LVM_SETITEMTEXTW with iSubItem 1.
      item.iSubItem = 1;
      item.pszText = cell.data();
      SendMessageW(rows, LVM_SETITEMTEXTW, i, LPARAM(&item));
    }

    // Lines of 100 characters: wrapping one long line costs the edit minutes.
    HWND edit = add(L"Edit", WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL, idBigEdit, 330,
                    250, 200, 100);
    // A limit of 0 sets the edit's maximum instead of the default.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    std::wstring big;
    for (int i = 0; i < 1000; ++i) {
      // Each line is 98 digits cycling 0-9 plus CR LF, so it is 100 characters; 1,000 lines make
      // 100,000 characters.
      for (int j = 0; j < 98; ++j) big.push_back(wchar_t(L'0' + j % 10));
      big += L"\r\n";
    }
    SetWindowTextW(edit, big.c_str());

    // Created with zero size: with CCS_TOP the toolbar places itself at the top edge, and the
    // status bar places itself at the bottom.
    HWND toolbar = add(TOOLBARCLASSNAMEW, TBSTYLE_FLAT | TBSTYLE_LIST | CCS_TOP, idToolbar, 0, 0, 0, 0);
    // Must come before TB_ADDBUTTONSW, so the toolbar reads each TBBUTTON with the right layout.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // A 0 x 0 bitmap size together with I_IMAGENONE leaves the buttons showing text only.
    SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    const std::wstring texts[3] = {L"Short", std::wstring(3000, L'w'), L"Tail"};
    TBBUTTON buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
      buttons[i].iBitmap = I_IMAGENONE;
      buttons[i].idCommand = 600 + i;
      buttons[i].fsState = TBSTATE_ENABLED;
      buttons[i].fsStyle = BTNS_SHOWTEXT | BTNS_BUTTON;
      // A string pointer in iString is used as the button's text rather than as an index into the
      // toolbar's string list.
      buttons[i].iString = INT_PTR(texts[i].c_str());
    }
    SendMessageW(toolbar, TB_ADDBUTTONSW, 3, LPARAM(buttons));

    HWND status = add(STATUSCLASSNAMEW, 0, idStatus, 0, 0, 0, 0);
    // Right edges of the three parts: 0-100, 100-300, and -1 stretches the last part to the bar's
    // right edge.
    int parts[3] = {100, 300, -1};
    SendMessageW(status, SB_SETPARTS, 3, LPARAM(parts));
    SendMessageW(status, SB_SETTEXTW, 0, LPARAM(L"Fits"));
    SendMessageW(status, SB_SETTEXTW, 1, LPARAM(std::wstring(600, L's').c_str()));
    SendMessageW(status, SB_SETTEXTW, 2, LPARAM(std::wstring(3000, L't').c_str()));
  }
};

}  // namespace

bool openLists() {
  static bool registered = TargetWindow::registerClass(listsClass);
  if (!registered) return false;
  auto window = std::make_unique<ListsWindow>();
  if (!window->open()) return false;
  // The handle is read before the move, because `window` is empty afterwards.
  HWND hwnd = window->hwnd();
  openWindows().add(std::move(window));
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  return true;
}

// ms and exit are stored before the armed flag. A window thread that sees stallArmed set therefore
// reads this call's values. The function always returns true.
bool armListStall(DWORD ms, bool exit) {
  stallMs = ms;
  stallExit = exit;
  stallArmed = true;
  return true;
}

}  // namespace vorn::target
