// Notification lines (notifications.h).
#include "notifications.h"
#include "command_words.h"
#include "event_log.h"
#include <commctrl.h>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>

namespace vorn::target {

namespace {

// Maps a notification code to the name printed in the log, either for one window class or for any
// class.
struct CodeName {
  const wchar_t* windowClass;  // null: any
  UINT code;
  const char* name;
};

// WM_COMMAND codes overlap between classes, so each is tied to its class.
const CodeName commandCodes[] = {
    {L"Button", BN_CLICKED, "BN_CLICKED"},
    {L"Button", BN_DOUBLECLICKED, "BN_DOUBLECLICKED"},
    {L"Button", BN_SETFOCUS, "BN_SETFOCUS"},
    {L"Button", BN_KILLFOCUS, "BN_KILLFOCUS"},
    {L"Edit", EN_SETFOCUS, "EN_SETFOCUS"},
    {L"Edit", EN_KILLFOCUS, "EN_KILLFOCUS"},
    {L"Edit", EN_CHANGE, "EN_CHANGE"},
    {L"Edit", EN_UPDATE, "EN_UPDATE"},
    {L"Edit", EN_MAXTEXT, "EN_MAXTEXT"},
    {L"Edit", EN_HSCROLL, "EN_HSCROLL"},
    {L"Edit", EN_VSCROLL, "EN_VSCROLL"},
    {L"ListBox", LBN_SELCHANGE, "LBN_SELCHANGE"},
    {L"ListBox", LBN_DBLCLK, "LBN_DBLCLK"},
    {L"ListBox", LBN_SELCANCEL, "LBN_SELCANCEL"},
    {L"ListBox", LBN_SETFOCUS, "LBN_SETFOCUS"},
    {L"ListBox", LBN_KILLFOCUS, "LBN_KILLFOCUS"},
    {L"ComboBox", CBN_SELCHANGE, "CBN_SELCHANGE"},
    {L"ComboBox", CBN_DBLCLK, "CBN_DBLCLK"},
    {L"ComboBox", CBN_SETFOCUS, "CBN_SETFOCUS"},
    {L"ComboBox", CBN_KILLFOCUS, "CBN_KILLFOCUS"},
    {L"ComboBox", CBN_EDITCHANGE, "CBN_EDITCHANGE"},
    {L"ComboBox", CBN_EDITUPDATE, "CBN_EDITUPDATE"},
    {L"ComboBox", CBN_DROPDOWN, "CBN_DROPDOWN"},
    {L"ComboBox", CBN_CLOSEUP, "CBN_CLOSEUP"},
    {L"ComboBox", CBN_SELENDOK, "CBN_SELENDOK"},
    {L"ComboBox", CBN_SELENDCANCEL, "CBN_SELENDCANCEL"},
    {WC_COMBOBOXEXW, CBN_SELCHANGE, "CBN_SELCHANGE"},
    {WC_COMBOBOXEXW, CBN_DROPDOWN, "CBN_DROPDOWN"},
    {WC_COMBOBOXEXW, CBN_CLOSEUP, "CBN_CLOSEUP"},
    {WC_COMBOBOXEXW, CBN_SETFOCUS, "CBN_SETFOCUS"},
    {WC_COMBOBOXEXW, CBN_KILLFOCUS, "CBN_KILLFOCUS"},
    {TOOLBARCLASSNAMEW, BN_CLICKED, "BN_CLICKED"},
};

// WM_NOTIFY codes are unique across the common controls.
const CodeName notifyCodes[] = {
    {nullptr, NM_CLICK, "NM_CLICK"},
    {nullptr, NM_DBLCLK, "NM_DBLCLK"},
    {nullptr, NM_RETURN, "NM_RETURN"},
    {nullptr, NM_RCLICK, "NM_RCLICK"},
    {nullptr, NM_RDBLCLK, "NM_RDBLCLK"},
    {nullptr, NM_SETFOCUS, "NM_SETFOCUS"},
    {nullptr, NM_KILLFOCUS, "NM_KILLFOCUS"},
    {nullptr, NM_KEYDOWN, "NM_KEYDOWN"},
    {nullptr, NM_RELEASEDCAPTURE, "NM_RELEASEDCAPTURE"},
    {nullptr, NM_LDOWN, "NM_LDOWN"},
    {nullptr, LVN_ITEMCHANGING, "LVN_ITEMCHANGING"},
    {nullptr, LVN_ITEMCHANGED, "LVN_ITEMCHANGED"},
    {nullptr, LVN_COLUMNCLICK, "LVN_COLUMNCLICK"},
    {nullptr, LVN_BEGINDRAG, "LVN_BEGINDRAG"},
    {nullptr, LVN_ITEMACTIVATE, "LVN_ITEMACTIVATE"},
    {nullptr, LVN_KEYDOWN, "LVN_KEYDOWN"},
    {nullptr, TVN_SELCHANGINGW, "TVN_SELCHANGING"},
    {nullptr, TVN_SELCHANGEDW, "TVN_SELCHANGED"},
    {nullptr, TVN_ITEMEXPANDINGW, "TVN_ITEMEXPANDING"},
    {nullptr, TVN_ITEMEXPANDEDW, "TVN_ITEMEXPANDED"},
    {nullptr, TVN_KEYDOWN, "TVN_KEYDOWN"},
    {nullptr, TVN_ITEMCHANGEDW, "TVN_ITEMCHANGED"},
    {nullptr, TCN_SELCHANGING, "TCN_SELCHANGING"},
    {nullptr, TCN_SELCHANGE, "TCN_SELCHANGE"},
    {nullptr, TCN_KEYDOWN, "TCN_KEYDOWN"},
    {nullptr, DTN_DATETIMECHANGE, "DTN_DATETIMECHANGE"},
    {nullptr, DTN_DROPDOWN, "DTN_DROPDOWN"},
    {nullptr, DTN_CLOSEUP, "DTN_CLOSEUP"},
    {nullptr, TBN_DROPDOWN, "TBN_DROPDOWN"},
    {nullptr, TBN_BEGINDRAG, "TBN_BEGINDRAG"},
    {nullptr, TBN_ENDDRAG, "TBN_ENDDRAG"},
    {nullptr, CBEN_ENDEDITW, "CBEN_ENDEDIT"},
};

// Sent while the mouse moves or a control paints: a line each would bury
// what a test looks for.
const UINT noisyCodes[] = {
    NM_CUSTOMDRAW,     NM_NCHITTEST,      NM_SETCURSOR,      NM_HOVER,
    NM_TOOLTIPSCREATED, TTN_GETDISPINFOW, TTN_GETDISPINFOA,  TTN_SHOW,
    TTN_POP,           LVN_GETDISPINFOW,  LVN_GETINFOTIPW,   LVN_HOTTRACK,
    LVN_ODCACHEHINT,   TVN_GETDISPINFOW,  TVN_GETINFOTIPW,   TBN_HOTITEMCHANGE,
    TBN_GETINFOTIPW,   TBN_GETBUTTONINFOW, HDN_ITEMCHANGINGW, HDN_ITEMCHANGEDW,
};

// Names longer than 255 characters are truncated. On failure the zeroed buffer gives an empty
// string.
std::wstring classOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return name;
}

// Returns the first row whose code matches and whose class is null or equal ignoring case. The
// number is always printed and the name only on a match. For example, code 1 prints LBN_SELCHANGE
// from a ListBox, CBN_SELCHANGE from a ComboBox, and no name from a Button.
std::string codeField(const CodeName* table, size_t count, const std::wstring& windowClass,
                      UINT code) {
  std::string field = " code=" + std::to_string(int(code));
  for (size_t i = 0; i < count; ++i) {
    const CodeName& row = table[i];
    if (row.code == code &&
        (!row.windowClass || _wcsicmp(row.windowClass, windowClass.c_str()) == 0))
      return field + " " + row.name;
  }
  return field;
}

// Formats " name=value", for example " sel=2".
std::string number(const char* name, long long value) {
  return std::string(" ") + name + "=" + std::to_string(value);
}

bool hasCheck(HWND button) {
  // BS_TYPEMASK isolates the button type from the other style bits.
  switch (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return true;
  }
  return false;
}

void logCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  // WM_COMMAND packs the item or control id into the low word and the notification code into the
  // high word.
  UINT id = LOWORD(wParam), code = HIWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  if (!control) {
    // With no control, code 1 means an accelerator and 0 means a menu item.
    if (code == 1) {
      eventLog().write("wm_command accel#" + std::to_string(id));
      return;
    }
    wchar_t text[256] = {};
    // Reads the item's text from the window's menu bar. The text stays empty when the window has
    // no menu or no item with that id.
    if (HMENU menu = GetMenu(window)) GetMenuStringW(menu, id, text, 256, MF_BYCOMMAND);
    eventLog().write("wm_command menu#" + std::to_string(id) + " " + quoteText(utf8(text)));
    return;
  }
  std::wstring windowClass = classOf(control);
  std::wstring text = textOf(control);
  bool toolbar = _wcsicmp(windowClass.c_str(), TOOLBARCLASSNAMEW) == 0;
  if (toolbar) {
    // A toolbar's command comes from one of its buttons, not the bar.
    LRESULT n = SendMessageW(control, TB_GETBUTTONTEXTW, id, 0);
    // Makes room for the terminator, then trims back to n characters. When n is 0 or less the text
    // ends up empty.
    text.assign(n > 0 ? size_t(n) + 1 : 1, L'\0');
    if (n > 0) SendMessageW(control, TB_GETBUTTONTEXTW, id, LPARAM(text.data()));
    text.resize(n > 0 ? size_t(n) : 0);
  }
  std::string line = "wm_command " + quoteField(utf8(windowClass) + "#" + std::to_string(id)) +
                     codeField(commandCodes, std::size(commandCodes), windowClass, code) + " " +
                     quoteText(utf8(text));
  // The extra field depends on the class: the check state for check and radio buttons after a
  // click, the selected index after a list or combo selection change, and the checked state for a
  // toolbar button on any command.
  if (_wcsicmp(windowClass.c_str(), L"Button") == 0 && code == BN_CLICKED && hasCheck(control))
    line += number("check", SendMessageW(control, BM_GETCHECK, 0, 0));
  else if (_wcsicmp(windowClass.c_str(), L"ListBox") == 0 && code == LBN_SELCHANGE)
    line += number("sel", SendMessageW(control, LB_GETCURSEL, 0, 0));
  else if ((_wcsicmp(windowClass.c_str(), L"ComboBox") == 0 ||
            _wcsicmp(windowClass.c_str(), WC_COMBOBOXEXW) == 0) &&
           code == CBN_SELCHANGE)
    line += number("sel", SendMessageW(control, CB_GETCURSEL, 0, 0));
  else if (toolbar)
    line += number("checked", SendMessageW(control, TB_ISBUTTONCHECKED, id, 0));
  eventLog().write(line);
}

std::string treeItemText(HWND tree, HTREEITEM item) {
  wchar_t text[256] = {};
  TVITEMW query = {};
  query.mask = TVIF_TEXT;
  query.hItem = item;
  query.pszText = text;
  query.cchTextMax = 256;
  // A null item or a failed query gives an empty quoted string.
  if (!item || !SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&query))) return "\"\"";
  return quoteText(utf8(text));
}

void logNotify(const NMHDR& header, LPARAM lParam) {
  // Noisy codes are dropped before any class or text is read.
  for (UINT noisy : noisyCodes)
    if (header.code == noisy) return;
  std::wstring windowClass = classOf(header.hwndFrom);
  std::string line =
      "wm_notify " + quoteField(utf8(windowClass) + "#" + std::to_string(header.idFrom)) +
      codeField(notifyCodes, std::size(notifyCodes), windowClass, header.code) + " " +
      quoteText(utf8(textOf(header.hwndFrom)));
  switch (header.code) {
    case LVN_ITEMCHANGED: {
      // For LVN_ITEMCHANGED, lParam points to an NMLISTVIEW; its old and new state bits show which
      // state, such as selection or focus, changed.
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      line += number("item", change.iItem) + " old=" + hex(change.uOldState, 4) +
              " new=" + hex(change.uNewState, 4);
      break;
    }
    case NM_CLICK:
    case NM_DBLCLK:
      // NM_CLICK and NM_DBLCLK come from many controls, but only list views are read as
      // NMITEMACTIVATE here.
      if (_wcsicmp(windowClass.c_str(), WC_LISTVIEWW) == 0)
        line += number("item", reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
      break;
    case TVN_SELCHANGEDW:
      line += " item=" + treeItemText(header.hwndFrom,
                                      reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.hItem);
      break;
    case TCN_SELCHANGE:
      line += number("sel", SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0));
      break;
    case DTN_DATETIMECHANGE: {
      const auto& change = *reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
      char date[32];
      std::snprintf(date, sizeof date, "%04u-%02u-%02u", change.st.wYear, change.st.wMonth,
                    change.st.wDay);
      // GDT_VALID means st holds a date; any other flag logs "none". The format pads the year to
      // four digits and the month and day to two.
      line += std::string(" date=") + (change.dwFlags == GDT_VALID ? date : "none");
      break;
    }
  }
  eventLog().write(line);
}

}  // namespace

// Dispatches WM_COMMAND, WM_NOTIFY and control scroll messages to their loggers; every other
// message is ignored.
void logNotification(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: logCommand(window, wParam, lParam); break;
    // The NMHDR sits at the start of a larger structure, so the same lParam is passed on for the
    // code-specific casts.
    case WM_NOTIFY: logNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND control = reinterpret_cast<HWND>(lParam);
      if (!control) break;  // the window's own scroll bars
      // Trackbars report their position through TBM_GETPOS, and scroll bar controls through
      // GetScrollPos with SB_CTL.
      LRESULT position = _wcsicmp(classOf(control).c_str(), TRACKBAR_CLASSW) == 0
                             ? SendMessageW(control, TBM_GETPOS, 0, 0)
                             : GetScrollPos(control, SB_CTL);
      // The low word of wParam is the scroll request code, such as SB_LINEDOWN.
      eventLog().write(std::string(message == WM_HSCROLL ? "wm_hscroll " : "wm_vscroll ") +
                       windowField(control) + number("code", LOWORD(wParam)) +
                       number("pos", position));
      break;
    }
  }
}

}  // namespace vorn::target
