/*
 * Builds and runs the modal select box. SelectForm::run measures the items and the message with
 * the dialog font and asks selectLayout for positions. It then creates the form, a scroll box
 * holding the message and one kind of item control, an optional OK panel and an optional timeout
 * bar. runModal pumps messages until a handler calls finish: an OK click, an item button click,
 * the tick timer running out, or cancel. answer_ is the only channel from those handlers back to
 * run, which returns it after killing the timer.
 */
#include "builtins/dialogs/win32/select_form.h"
#include <algorithm>
#include "builtins/dialogs/win32/dialog_form.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::dialogs::win32 {

namespace {

// Window class names for the form and its scroll box; registerScrollBox registers the scroll box
// class only when GetClassInfoExW does not already find it, so repeated select boxes reuse one
// registration.
constexpr wchar_t kSelectBoxClass[] = L"TUslctBox_vorn";
constexpr wchar_t kScrollBoxClass[] = L"TScrollBox_vorn";
constexpr wchar_t kFormFace[] = L"Tahoma";
constexpr int kFormPixels = 12;
constexpr int kPanelHeight = 41;
// Item controls get IDs from kItemIdBase upward in item order, so handleMessage recovers an index
// as the ID minus kItemIdBase; for example, the third item has ID 102 and index 2.
constexpr int kItemIdBase = 100;
constexpr int kListId = 90;
constexpr int kBarId = 91;
constexpr UINT_PTR kTickTimer = 1;

std::wstring wide(TextView text) { return platform::toWide(text); }

// The scroll box: scrolls its children and hands their commands to the form.
LRESULT CALLBACK scrollBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The item controls are children of the box, so their notifications arrive here; forwarding
  // WM_COMMAND to the parent lets the form's handleMessage see item button clicks.
  switch (message) {
    case WM_COMMAND:
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_MOUSEWHEEL:
      // Each wheel message becomes one 20-pixel line step in its direction, whatever the size of
      // the delta.
      SendMessageW(hwnd, WM_VSCROLL, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      return 0;
    case WM_VSCROLL: {
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      GetScrollInfo(hwnd, SB_VERT, &info);
      int pos = info.nPos;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: pos -= 20; break;
        case SB_LINEDOWN: pos += 20; break;
        case SB_PAGEUP: pos -= int(info.nPage); break;
        case SB_PAGEDOWN: pos += int(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = info.nTrackPos; break;
        case SB_TOP: pos = info.nMin; break;
        case SB_BOTTOM: pos = info.nMax; break;
        default: break;
      }
      // The highest top position is nMax - nPage + 1, so the last page fills the view; for
      // example, nMax 500 and page 200 allow tops 0 to 301. std::max keeps the bound at or above
      // nMin when the content is shorter than a page.
      pos = std::clamp(pos, info.nMin, std::max(info.nMin, info.nMax - int(info.nPage) + 1));
      if (pos != info.nPos) {
        SetScrollPos(hwnd, SB_VERT, pos, TRUE);
        // Scrolls by the old position minus the new one, so moving down shifts the content up;
        // SW_SCROLLCHILDREN moves the child controls along with the pixels.
        ScrollWindowEx(hwnd, 0, info.nPos - pos, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
      }
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void registerScrollBox() {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kScrollBoxClass, &existing)) return;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = scrollBoxProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kScrollBoxClass;
  RegisterClassExW(&wc);
}

class SelectForm final : public DialogForm {
 public:
  SelectAnswer run(const RunServices& services, const SelectRequest& request) {
    const FormContext context = formContext(services);
    bringProgramForward(context.owner);
    // The form owns the font for its whole life, because every control created below uses it.
    ownFont_ = dialogFont(context.settings, kFormFace, kFormPixels);
    setFont(ownFont_.get());
    kind_ = selectKind(request.flags);
    items_ = request.items.size();

    SelectMetrics m;
    {
      // Measures on a screen DC with the dialog font selected, then puts the old object back
      // before the DC goes out of scope.
      platform::win32::WindowDc screen;
      HGDIOBJ old = SelectObject(screen.get(), ownFont_.get());
      TEXTMETRICW tm = {};
      GetTextMetricsW(screen.get(), &tm);
      m.fontHeight = tm.tmHeight;
      int widest = 0;
      for (const Text& item : request.items) {
        // Each item is measured with two extra W characters as a margin, and only the widest
        // result is kept.
        std::wstring text = wide(item) + L"WW";
        SIZE size = {};
        GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max<int>(widest, size.cx);
      }
      m.widestItem = widest;
      SelectObject(screen.get(), old);
    }
    const std::wstring label = wide(request.message);
    const SIZE labelSize = measureText(ownFont_.get(), label);
    m.labelWidth = labelSize.cx;
    // An empty message adds no height to the layout, though its width is still measured.
    m.labelHeight = label.empty() ? 0 : labelSize.cy;
    m.panelHeight = kPanelHeight;
    m.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    m.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    m.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
    m.items = items_;
    m.timeoutSeconds = request.timeoutSeconds;
    const SelectLayout l = selectLayout(kind_, m);

    // When the form cannot be created, the caller gets a default answer and nothing is shown.
    if (!createForm(kSelectBoxClass, wide(context.settings.caption), context.owner, l.clientWidth, l.clientHeight))
      return {};
    registerScrollBox();
    // WS_EX_CONTROLPARENT lets tab navigation reach the controls inside the box; the box gets
    // WS_VSCROLL only when the layout says the content needs scrolling.
    HWND box = CreateWindowExW(WS_EX_CONTROLPARENT, kScrollBoxClass, L"",
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | (l.scrollBar ? WS_VSCROLL : 0), 0, 0,
                               l.clientWidth, l.scrollHeight, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (l.scrollBar) {
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      info.nMin = 0;
      info.nMax = l.contentHeight;
      // The page is at least 1, even for a scroll area of zero height.
      info.nPage = UINT(std::max(1, l.scrollHeight));
      SetScrollInfo(box, SB_VERT, &info, TRUE);
    }
    if (!label.empty())
      addControl(L"STATIC", label, SS_LEFT | SS_NOPREFIX, 10, 8, labelSize.cx, labelSize.cy, -1, box);

    HWND focus = nullptr;
    // Redraw of the box is held off while the item controls are added, then turned back on, and a
    // full repaint of the box and its children is forced.
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    switch (kind_) {
      case SelectKind::Checks:
      case SelectKind::Radios:
      case SelectKind::Buttons: {
        const DWORD style = kind_ == SelectKind::Checks   ? BS_AUTOCHECKBOX
                            : kind_ == SelectKind::Radios ? BS_AUTORADIOBUTTON
                                                          : BS_PUSHBUTTON;
        for (size_t i = 0; i < items_; ++i) {
          // Only the first item gets WS_GROUP, so all the radio buttons form one group; the first
          // item also takes the initial focus.
          HWND control = addControl(L"BUTTON", wide(request.items[i]), WS_TABSTOP | style | (i == 0 ? WS_GROUP : 0),
                                    10, l.itemTop(i), l.itemWidth, l.itemHeight, kItemIdBase + int(i), box);
          controls_.push_back(control);
          if (i == 0) focus = control;
        }
        // The first radio starts checked, so OK with radios names one item from the start.
        if (kind_ == SelectKind::Radios && !controls_.empty())
          SendMessageW(controls_.front(), BM_SETCHECK, BST_CHECKED, 0);
        break;
      }
      case SelectKind::Combo: {
        // The control's height includes its dropped list.
        list_ = addControl(L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 10, l.firstTop,
                           l.controlWidth, l.controlHeight + 10 * m.fontHeight, kListId, box);
        // Every item is added in request order, so a combo box index equals the item's position in
        // the request.
        for (const Text& item : request.items) SendMessageW(list_, CB_ADDSTRING, 0, LPARAM(wide(item).c_str()));
        // With no items there is nothing to select, and chosen() then finds a negative index and
        // returns no item.
        SendMessageW(list_, CB_SETCURSEL, 0, 0);
        focus = list_;
        break;
      }
      case SelectKind::List: {
        list_ = addControl(L"LISTBOX", L"",
                           WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 10,
                           l.firstTop, l.controlWidth, l.controlHeight, kListId, box, WS_EX_CLIENTEDGE);
        SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
        // LB_INITSTORAGE reserves room for items_ strings at 32 bytes each, before the adds, while
        // the list's own redraw is off.
        SendMessageW(list_, LB_INITSTORAGE, items_, items_ * 32);
        for (const Text& item : request.items) SendMessageW(list_, LB_ADDSTRING, 0, LPARAM(wide(item).c_str()));
        SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
        // Selects index 0 when there is at least one item.
        if (items_) SendMessageW(list_, LB_SETSEL, TRUE, 0);
        focus = list_;
        break;
      }
    }
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);

    if (l.panelShown) {
      // The OK button is centred vertically in the panel, (kPanelHeight - kButtonHeight) / 2 below
      // panelTop.
      HWND ok = addControl(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, l.okLeft,
                           l.panelTop + (kPanelHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight, IDOK);
      defaultCommand_ = IDOK;
      // OK takes the focus only when no item control has it.
      if (!focus) focus = ok;
    }
    // The bar and the timer exist only when the layout gives the bar a height; totalMs_ keeps the
    // full timeout as the bar's full scale.
    if (l.progressHeight > 0) {
      remainingMs_ = request.timeoutSeconds * 1000;
      totalMs_ = remainingMs_;
      bar_ = addControl(L"STATIC", L"", SS_OWNERDRAW, 0, l.progressTop, l.clientWidth, l.progressHeight, kBarId);
      SetTimer(hwnd(), kTickTimer, kSelectTickMs, nullptr);
    }
    // Blocks until a handler or cancel calls finish; the timer is killed after the loop returns.
    runModal(DialogKind::Select, request.at, context, focus);
    KillTimer(hwnd(), kTickTimer);
    return answer_;
  }

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Only a BN_CLICKED from OK ends with the current state of the controls, which chosen()
        // reads.
        if (id == IDOK && HIWORD(wParam) == BN_CLICKED) {
          answer_.end = SelectEnd::Chosen;
          answer_.chosen = chosen();
          finish(IDOK);
          return 0;
        }
        // In the Buttons kind each item is its own push button; the range check accepts only IDs
        // kItemIdBase to kItemIdBase + items_ - 1, and the answer names only the clicked index.
        if (kind_ == SelectKind::Buttons && id >= kItemIdBase && size_t(id - kItemIdBase) < items_ &&
            HIWORD(wParam) == BN_CLICKED) {
          answer_.end = SelectEnd::Chosen;
          answer_.chosen = {size_t(id - kItemIdBase)};
          finish(IDOK);
          return 0;
        }
        break;
      }
      case WM_TIMER:
        if (wParam == kTickTimer) {
          // Each tick takes kSelectTickMs off the time left and invalidates the bar so it redraws
          // shorter; a timeout of 3 seconds starts at 3000 ms.
          remainingMs_ -= kSelectTickMs;
          if (bar_) InvalidateRect(bar_, nullptr, FALSE);
          // A timeout answers with no chosen items, and finish gets 0 rather than IDOK or
          // IDCANCEL.
          if (remainingMs_ <= 0) {
            answer_.end = SelectEnd::TimedOut;
            answer_.chosen.clear();
            finish(0);
          }
          return 0;
        }
        break;
      case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn items other than the bar fall through to the base form.
        if (item->CtlID != kBarId) break;
        RECT r = item->rcItem;
        FillRect(item->hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
        const int64_t full = std::max<int64_t>(totalMs_, 1);
        // The highlight width is the bar width times time left over total. The time left is
        // clamped to 0 through total, and total is at least 1, so there is no division by zero.
        // Working in int64 keeps the product from overflowing. For example, 400 px with 1500 of
        // 3000 ms left gives 200 px.
        r.right = r.left + static_cast<LONG>((r.right - r.left) * std::clamp<int64_t>(remainingMs_, 0, full) / full);
        FillRect(item->hDC, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        return TRUE;
      }
      default:
        break;
    }
    return DialogForm::handleMessage(message, wParam, lParam);
  }

  // Reads the choice back from the controls when OK is clicked; each index is the item's position
  // in the request.
  std::vector<size_t> chosen() const {
    std::vector<size_t> out;
    switch (kind_) {
      case SelectKind::Checks:
      case SelectKind::Radios:
        // Check boxes may give several indices or none, in ascending order.
        for (size_t i = 0; i < controls_.size(); ++i)
          if (SendMessageW(controls_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) out.push_back(i);
        break;
      case SelectKind::Combo: {
        const LRESULT at = SendMessageW(list_, CB_GETCURSEL, 0, 0);
        if (at >= 0) out.push_back(size_t(at));
        break;
      }
      case SelectKind::List: {
        const LRESULT count = SendMessageW(list_, LB_GETSELCOUNT, 0, 0);
        if (count > 0) {
          // LB_GETSELITEMS fills up to count indices; only the got entries it reports are used,
          // and they are sorted ascending.
          std::vector<int> lines(static_cast<size_t>(count));
          const LRESULT got = SendMessageW(list_, LB_GETSELITEMS, WPARAM(count), LPARAM(lines.data()));
          for (LRESULT k = 0; k < got; ++k) out.push_back(size_t(lines[size_t(k)]));
          std::sort(out.begin(), out.end());
        }
        break;
      }
      // Buttons answer through their own click handler, so an OK click gives no index for them.
      case SelectKind::Buttons:
        break;
    }
    return out;
  }

  void cancel() override {
    // A cancelled answer carries no indices.
    answer_.end = SelectEnd::Cancelled;
    answer_.chosen.clear();
    finish(IDCANCEL);
  }

  UniqueFont ownFont_;
  SelectKind kind_ = SelectKind::Buttons;
  size_t items_ = 0;
  std::vector<HWND> controls_;
  HWND list_ = nullptr, bar_ = nullptr;
  // Both values are in milliseconds; remainingMs_ can fall below zero on the last tick, which the
  // bar drawing clamps.
  int64_t remainingMs_ = 0, totalMs_ = 0;
  SelectAnswer answer_;
};

}  // namespace

// Each call makes a fresh form, so no state from an earlier select box carries over.
SelectAnswer showSelectBox(const RunServices& run, const SelectRequest& request) {
  SelectForm form;
  return form.run(run, request);
}

}  // namespace vorn::builtins::dialogs::win32
