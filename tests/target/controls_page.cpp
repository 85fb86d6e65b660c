// The controls window (controls_page.h).
#include "controls_page.h"
#include "input_watch.h"
#include <commctrl.h>
#include <cwchar>
#include <initializer_list>

namespace vorn::target {

namespace {

namespace win32 = platform::win32;

// Tests address controls by these ids, so changing a value changes what tests see. idOk and
// idCancel reuse the dialog ids, so dialog-style Enter and Esc reach those two buttons.
enum ControlId : int {
  idOk = IDOK,
  idCancel = IDCANCEL,
  idCheck = 102,
  idThreeState = 103,
  idDisabled = 104,
  idRadio1 = 105,
  idRadio2 = 106,
  idListSingle = 110,
  idListMulti = 111,
  idComboSimple = 112,
  idComboDropDown = 113,
  idComboDropList = 114,
  idListExtended = 115,
  idComboEx = 116,
  idTabs = 120,
  idTree = 121,
  idListView = 122,
  idToolbar = 123,
  idStatus = 124,
  idSlider = 125,
  idScrollBar = 126,
  idEdit = 130,
  idPassword = 131,
  idMultiLine = 132,
  idDate = 133,
  idLabelEdit = 140,
  idLabelPassword = 141,
  idLabelMultiLine = 142,
  // Menu items.
  idMenuNew = 200,
  idMenuOpen = 201,
  idMenuClose = 202,
  idMenuChecked = 210,
  idMenuGrayed = 211,
  idMenuInner = 212,
  // Toolbar buttons.
  idToolNew = 300,
  idToolOpen = 301,
  idToolBold = 302,
};

// The client area's layout: the toolbar on top, the status bar below.
constexpr int clientWidth = 700, clientHeight = 520;

// File holds three items and a separator. Settings holds a checked item, a grayed item and a
// nested More popup. Popups appended with MF_POPUP belong to the menu they are appended to, so
// destroying the bar destroys all of them.
HMENU buildMenu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, idMenuNew, L"&New");
  AppendMenuW(file, MF_STRING, idMenuOpen, L"&Open...");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, idMenuClose, L"&Close");
  HMENU more = CreatePopupMenu();
  AppendMenuW(more, MF_STRING, idMenuInner, L"&Inner item");
  HMENU settings = CreatePopupMenu();
  AppendMenuW(settings, MF_STRING | MF_CHECKED, idMenuChecked, L"&Checked item");
  AppendMenuW(settings, MF_STRING | MF_GRAYED, idMenuGrayed, L"&Grayed item");
  AppendMenuW(settings, MF_POPUP, UINT_PTR(more), L"&More");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(file), L"&File");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(settings), L"&Settings");
  return bar;
}

class ControlsPage : public TopWindow {
 public:
  // `index` counts earlier opens. The offset steps 30 pixels and wraps every 8 windows: index 9
  // gives offset 30, so the first two placement arguments become 70 and 70.
  bool open(int index) {
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Each further window a little lower, so none hides another completely.
    int offset = 30 * (index % 8);
    return create(0, controlsClass, L"Vorn target controls", style,
                  placeClient(40 + offset, 40 + offset, clientWidth, clientHeight, style, true),
                  nullptr, buildMenu());
  }

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE:
        build();
        return 0;
      // A toolbar and a status bar do not follow their parent's size on their own. TB_AUTOSIZE and
      // a forwarded WM_SIZE make both refit the new width. Returning 0 skips the base handler.
      case WM_SIZE:
        SendMessageW(GetDlgItem(hwnd(), idToolbar), TB_AUTOSIZE, 0, 0);
        SendMessageW(GetDlgItem(hwnd(), idStatus), WM_SIZE, 0, 0);
        return 0;
      // lParam 0 means a menu item or accelerator rather than a control. Only the Close item is
      // handled here, posting WM_CLOSE so the window closes after the current message finishes.
      // Every other command goes to TopWindow.
      case WM_COMMAND:
        if (lParam == 0 && LOWORD(wParam) == idMenuClose) {
          PostMessageW(hwnd(), WM_CLOSE, 0, 0);
          return 0;
        }
        break;
      // Answers the dialog manager's default-button query, so Enter presses OK.
      case DM_GETDEFID:
        return MAKELRESULT(idOk, DC_HASDEFID);
      // Only the scroll bar control's messages are handled here. The trackbar also sends
      // WM_HSCROLL, and that message goes on to the base handler.
      case WM_HSCROLL:
        if (HWND bar = reinterpret_cast<HWND>(lParam); bar && GetDlgCtrlID(bar) == idScrollBar) {
          moveScrollBar(bar, LOWORD(wParam), HIWORD(wParam));
          return 0;
        }
        break;
    }
    return TopWindow::onMessage(message, wParam, lParam);
  }

 private:
  // Creates a visible child whose control id is `id`, with this window as parent. It applies the
  // message font only when build obtained one; otherwise the control keeps the system default. The
  // result is null when creation fails.
  HWND add(DWORD exStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id,
           int x, int y, int width, int height) {
    HWND control = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, x,
                                   y, width, height, hwnd(), HMENU(INT_PTR(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (control && font_) SendMessageW(control, WM_SETFONT, WPARAM(font_.get()), FALSE);
    return control;
  }

  // Every button is a 24-pixel-high tab stop.
  HWND button(const wchar_t* text, DWORD style, int id, int x, int y, int width) {
    return add(0, L"Button", text, WS_TABSTOP | style, id, x, y, width, 24);
  }

  // Runs from WM_CREATE. The font is created before any control because add sets it only at
  // creation time; a later font would leave earlier controls unchanged.
  void build() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
      font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));

    buildBars();
    const int top = 40;
    // WS_GROUP starts a new group for arrow-key moves in dialog navigation. Radio 2 has no
    // WS_GROUP, so it shares Radio 1's group and the arrow keys move between the two.
    button(L"&OK...", BS_DEFPUSHBUTTON | WS_GROUP, idOk, 10, top, 90);
    button(L"Cancel (&C)", BS_PUSHBUTTON, idCancel, 110, top, 90);
    button(L"Disabled", BS_PUSHBUTTON | WS_DISABLED, idDisabled, 210, top, 90);
    button(L"C&heck box", BS_AUTOCHECKBOX | WS_GROUP, idCheck, 10, top + 32, 130);
    button(L"&Three-state", BS_AUTO3STATE | WS_GROUP, idThreeState, 150, top + 32, 150);
    button(L"Radio &1", BS_AUTORADIOBUTTON | WS_GROUP, idRadio1, 10, top + 58, 100);
    button(L"Radio &2", BS_AUTORADIOBUTTON, idRadio2, 120, top + 58, 100);
    // Radio 1 starts checked, so the group has a selection before any click.
    SendMessageW(GetDlgItem(hwnd(), idRadio1), BM_SETCHECK, BST_CHECKED, 0);

    // Each label comes right before its edit. In dialog navigation a static's & mnemonic moves
    // focus to the next tab-stop control, which is the edit created after it.
    add(0, L"Static", L"&Name:", SS_LEFT, idLabelEdit, 10, top + 92, 70, 20);
    add(WS_EX_CLIENTEDGE, L"Edit", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, idEdit, 85,
        top + 90, 215, 24);
    add(0, L"Static", L"&Password:", SS_LEFT, idLabelPassword, 10, top + 122, 70, 20);
    add(WS_EX_CLIENTEDGE, L"Edit", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | ES_PASSWORD,
        idPassword, 85, top + 120, 215, 24);
    add(0, L"Static", L"&Memo:", SS_LEFT, idLabelMultiLine, 10, top + 152, 70, 20);
    add(WS_EX_CLIENTEDGE, L"Edit", L"",
        WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL,
        idMultiLine, 85, top + 150, 215, 80);

    HWND date = add(0, DATETIMEPICK_CLASSW, L"", WS_TABSTOP | WS_GROUP | DTS_SHORTDATEFORMAT,
                    idDate, 10, top + 240, 290, 24);
    // A fixed date, so a test knows what it reads.
    SYSTEMTIME day = {};
    day.wYear = 2020;
    day.wMonth = 1;
    day.wDay = 2;
    SendMessageW(date, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&day));

    // Range 0 to 100 with a tick every 10 and the thumb at 50.
    HWND slider = add(0, TRACKBAR_CLASSW, L"", WS_TABSTOP | WS_GROUP | TBS_AUTOTICKS, idSlider,
                      10, top + 274, 290, 32);
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
    SendMessageW(slider, TBM_SETTICFREQ, 10, 0);
    SendMessageW(slider, TBM_SETPOS, TRUE, 50);

    // A scroll bar control moves only as its parent says, as in any program.
    HWND bar = add(0, L"ScrollBar", L"", WS_TABSTOP | WS_GROUP | SBS_HORZ, idScrollBar, 10,
                   top + 312, 290, 17);
    // Fields in order: size, mask, minimum 0, maximum 100, page 10, position 20, track position 0.
    // The thumb starts at 20, and a page step moves it by 10.
    SCROLLINFO range = {sizeof range, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 20, 0};
    SetScrollInfo(bar, SB_CTL, &range, FALSE);

    // Lists, tabs, tree and list view sit from x 320 rightwards, beside the left column of
    // controls.
    buildLists(top);
    buildTabsAndTrees(top);
    watchInput(hwnd());
  }

  // The toolbar is created at zero size; CCS_TOP and TB_AUTOSIZE let it place itself along the top
  // edge. TB_BUTTONSTRUCTSIZE has to precede adding buttons. A zero bitmap size together with
  // I_IMAGENONE gives text-only buttons.
  void buildBars() {
    HWND toolbar = add(0, TOOLBARCLASSNAMEW, L"",
                       TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_TOP, idToolbar, 0, 0,
                       0, 0);
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    TBBUTTON buttons[3] = {};
    const wchar_t* texts[3] = {L"New", L"Open", L"Bold"};
    const int ids[3] = {idToolNew, idToolOpen, idToolBold};
    for (int i = 0; i < 3; ++i) {
      buttons[i].iBitmap = I_IMAGENONE;
      buttons[i].idCommand = ids[i];
      buttons[i].fsState = TBSTATE_ENABLED;
      // The third button (Bold) is a check button that stays pressed between clicks. The other two
      // are plain push buttons.
      buttons[i].fsStyle = BTNS_AUTOSIZE | BTNS_SHOWTEXT | (i == 2 ? BTNS_CHECK : BTNS_BUTTON);
      // iString holds a pointer to the text rather than an index into the toolbar's string list.
      buttons[i].iString = INT_PTR(texts[i]);
    }
    SendMessageW(toolbar, TB_ADDBUTTONSW, 3, LPARAM(buttons));
    SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);

    HWND status = add(0, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, idStatus, 0, 0, 0, 0);
    // The first part ends at x 200. The -1 makes the second part run to the right edge.
    int parts[2] = {200, -1};
    SendMessageW(status, SB_SETPARTS, 2, LPARAM(parts));
    SendMessageW(status, SB_SETTEXTW, 0, LPARAM(L"Ready"));
    SendMessageW(status, SB_SETTEXTW, 1, LPARAM(L"vorn target"));
  }

  // Sends one add message per item, in order. None of these lists or combos has a sort style, so
  // the items keep their written order and index 0 is the first one.
  void fillList(HWND list, UINT addMessage, std::initializer_list<const wchar_t*> items) {
    for (const wchar_t* item : items) SendMessageW(list, addMessage, 0, LPARAM(item));
  }

  void buildLists(int top) {
    const DWORD list = WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY;
    fillList(add(0, L"ListBox", L"", list, idListSingle, 320, top, 120, 90), LB_ADDSTRING,
             {L"Apple", L"Banana", L"Cherry", L"Damson", L"Elder"});
    fillList(add(0, L"ListBox", L"", list | LBS_MULTIPLESEL, idListMulti, 450, top, 120, 90),
             LB_ADDSTRING, {L"Red", L"Green", L"Blue", L"Yellow"});
    const DWORD combo = WS_TABSTOP | WS_GROUP | WS_VSCROLL;
    fillList(add(0, L"ComboBox", L"", combo | CBS_SIMPLE, idComboSimple, 320, top + 100, 120,
                 100),
             CB_ADDSTRING, {L"One", L"Two", L"Three"});
    fillList(add(0, L"ComboBox", L"", combo | CBS_DROPDOWN, idComboDropDown, 450, top + 100, 120,
                 150),
             CB_ADDSTRING, {L"North", L"South", L"East", L"West"});
    // A drop-down list has no edit field, so it starts with item 0 selected to show some text.
    HWND dropList = add(0, L"ComboBox", L"", combo | CBS_DROPDOWNLIST, idComboDropList, 580,
                        top + 100, 110, 150);
    fillList(dropList, CB_ADDSTRING, {L"Small", L"Medium", L"Large"});
    SendMessageW(dropList, CB_SETCURSEL, 0, 0);
    fillList(add(0, L"ListBox", L"", list | LBS_EXTENDEDSEL, idListExtended, 580, top, 110, 90),
             LB_ADDSTRING, {L"Mon", L"Tue", L"Wed", L"Thu"});

    // A combo box ex holds a combo box of its own: one control, two windows.
    HWND comboEx = add(0, WC_COMBOBOXEXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST,
                       idComboEx, 10, top + 340, 140, 150);
    // Items go in at indexes 0 to 3, so the list order matches the array.
    const wchar_t* comboExItems[] = {L"Spring", L"Summer", L"Autumn", L"Winter"};
    for (int i = 0; i < 4; ++i) {
      COMBOBOXEXITEMW item = {};
      item.mask = CBEIF_TEXT;
      item.iItem = i;
      item.pszText = const_cast<wchar_t*>(comboExItems[i]);
      SendMessageW(comboEx, CBEM_INSERTITEMW, 0, LPARAM(&item));
    }
  }

  // A scroll bar control does not move its own thumb; this applies each code to the position read
  // back. Example: at 20 with page 10, SB_PAGERIGHT gives 30, SB_LINELEFT gives 19 and SB_RIGHT
  // gives 100. Codes not listed, such as SB_ENDSCROLL, leave the position alone. The thumb value
  // comes from HIWORD, so it is 16 bits.
  static void moveScrollBar(HWND bar, int code, int thumb) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    int position = info.nPos;
    switch (code) {
      case SB_LINELEFT: position -= 1; break;
      case SB_LINERIGHT: position += 1; break;
      case SB_PAGELEFT: position -= int(info.nPage); break;
      case SB_PAGERIGHT: position += int(info.nPage); break;
      case SB_LEFT: position = info.nMin; break;
      case SB_RIGHT: position = info.nMax; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: position = thumb; break;
      default: return;
    }
    SetScrollPos(bar, SB_CTL, position, TRUE);
  }

  void buildTabsAndTrees(int top) {
    HWND tabs = add(0, WC_TABCONTROLW, L"", WS_TABSTOP | WS_GROUP, idTabs, 320, top + 210, 370,
                    60);
    const wchar_t* tabTexts[] = {L"First", L"Second", L"Third"};
    for (int i = 0; i < 3; ++i) {
      TCITEMW tab = {};
      tab.mask = TCIF_TEXT;
      tab.pszText = const_cast<wchar_t*>(tabTexts[i]);
      SendMessageW(tabs, TCM_INSERTITEMW, i, LPARAM(&tab));
    }

    HWND tree = add(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                    WS_TABSTOP | WS_GROUP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                        TVS_SHOWSELALWAYS,
                    idTree, 320, top + 280, 180, 160);
    // Check boxes are set after creation, as the tree view wants.
    SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) | TVS_CHECKBOXES);
    // Root has two children, and the second child has a grandchild. Expanding Root shows both
    // children while Child 2 stays collapsed.
    HTREEITEM root = insertTreeItem(tree, TVI_ROOT, L"Root");
    insertTreeItem(tree, root, L"Child 1");
    HTREEITEM second = insertTreeItem(tree, root, L"Child 2");
    insertTreeItem(tree, second, L"Grandchild");
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(root));

    HWND view = add(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                    WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_SHOWSELALWAYS, idListView, 510,
                    top + 280, 180, 160);
    // wParam is the mask of styles to change and lParam their new values, so both styles are
    // switched on.
    SendMessageW(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    const wchar_t* columns[] = {L"Name", L"Value"};
    for (int i = 0; i < 2; ++i) {
      LVCOLUMNW column = {};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = 80;
      column.pszText = const_cast<wchar_t*>(columns[i]);
      SendMessageW(view, LVM_INSERTCOLUMNW, i, LPARAM(&column));
    }
    const wchar_t* rows[][2] = {{L"alpha", L"1"}, {L"beta", L"2"}, {L"gamma", L"3"}};
    // Row i is inserted at index i, which appends it. The second column is then set with
    // LVM_SETITEMTEXTW, using the row index in wParam and iSubItem 1.
    for (int i = 0; i < 3; ++i) {
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = const_cast<wchar_t*>(rows[i][0]);
      SendMessageW(view, LVM_INSERTITEMW, 0, LPARAM(&item));
      item.iSubItem = 1;
      item.pszText = const_cast<wchar_t*>(rows[i][1]);
      SendMessageW(view, LVM_SETITEMTEXTW, i, LPARAM(&item));
    }
  }

  // Appends the item as the last child of `parent`; TVI_ROOT makes it a top-level item. Returns
  // the new item's handle, or null if the insert failed.
  static HTREEITEM insertTreeItem(HWND tree, HTREEITEM parent, const wchar_t* text) {
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, LPARAM(&insert)));
  }

  // Owns the message font built in build, which add hands to each control. It is released together
  // with the page.
  win32::UniqueFont font_;
};

}  // namespace

// `opened` goes up on every attempt, including failed ones, because it is incremented before
// open's result is known. The class is registered on the first call only; if that failed, every
// later call returns false. hwnd is read before the move, because `page` is empty afterwards.
bool openControls() {
  static int opened = 0;
  static bool registered = TargetWindow::registerClass(controlsClass);
  if (!registered) return false;
  auto page = std::make_unique<ControlsPage>();
  if (!page->open(opened++)) return false;
  HWND hwnd = page->hwnd();
  openWindows().add(std::move(page));
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  return true;
}

// Exact, case-sensitive class match. GetClassNameW returns 0 for a handle it cannot read, which
// gives false.
bool isControlsWindow(HWND hwnd) {
  wchar_t name[64] = {};
  return GetClassNameW(hwnd, name, 64) && std::wcscmp(name, controlsClass) == 0;
}

}  // namespace vorn::target
