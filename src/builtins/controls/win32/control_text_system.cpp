// The listing, text and slider functions on real controls. Another
// program's controls are asked through `sendControl` (a hung program reads
// as not found) and, for records and texts that must live in its memory,
// through one remote block per call.
#include "builtins/controls/control_text_system.h"
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdint>
#include "builtins/controls/control_collector.h"
#include "builtins/controls/control_input.h"
#include "builtins/controls/item_names.h"
#include "builtins/controls/win32/remote_block.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_activation.h"
#include "platform/scope_guard.h"
#include "platform/text_map.h"
#include "platform/win32/attached_input.h"

namespace vorn::builtins::controls {

namespace {

HWND hwnd(uintptr_t handle) { return reinterpret_cast<HWND>(handle); }
uintptr_t handleOf(HWND window) { return reinterpret_cast<uintptr_t>(window); }

bool has(TextView text, TextView part) { return text.find(part) != TextView::npos; }

// A message whose answer is a number; none when the program did not answer.
std::optional<LRESULT> ask(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return sendControl(control, message, wParam, lParam);
}

// After a read failed: does the control still answer at all? A hung or
// closed program stops the whole listing instead of costing a timeout per
// entry.
bool answers(HWND control) { return IsWindow(control) && ask(control, WM_NULL).has_value(); }

// WM_GETTEXT with the length asked first, so the buffer always fits.
std::optional<Text> windowText(HWND control) {
  const std::optional<LRESULT> length = ask(control, WM_GETTEXTLENGTH);
  if (!length || *length < 0) return std::nullopt;
  // One unit more than the reported length for the terminator, and WM_GETTEXT is given the whole
  // buffer size; a length of 5 gives a 6-unit buffer that holds at most 5 characters.
  Text text(static_cast<size_t>(*length) + 1, u'\0');
  const std::optional<LRESULT> copied =
      ask(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  if (!copied) return std::nullopt;
  // The copied count is clamped into 0 .. size-1, then the text is cut again at its first null, so
  // a control that reports more than it wrote, or writes an inner null, still yields only the
  // characters before it.
  text.resize(std::min<size_t>(static_cast<size_t>(std::max<LRESULT>(*copied, 0)), text.size() - 1));
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

// A list-box or combo-box entry, read into a buffer sized from the length
// the control reports (the text message itself takes no size).
enum class EntryRead : uint8_t { Read, Skipped, Gone };
// Gone means the control did not answer, so the caller stops reading it. Skipped means it answered
// with a negative value, such as an index that no longer exists, and only that entry is passed
// over.
EntryRead listEntry(HWND control, bool combo, int32_t index, Text& out) {
  const std::optional<LRESULT> length = ask(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index);
  if (!length) return EntryRead::Gone;
  if (*length < 0) return EntryRead::Skipped;
  // Lists without strings hand back their item data, four bytes.
  Text text(std::max<size_t>(static_cast<size_t>(*length) + 1, 4), u'\0');
  const std::optional<LRESULT> copied =
      ask(control, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  if (!copied) return EntryRead::Gone;
  if (*copied < 0) return EntryRead::Skipped;
  // For a list without strings, whatever the control wrote is read as characters up to the first
  // zero unit.
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  out = std::move(text);
  return EntryRead::Read;
}

// Matches any class name that contains the part anywhere, so every combo-derived class name is
// read with the CB_ messages and the rest with LB_ messages.
bool isCombo(TextView upperClass) { return has(upperClass, u"COMBO"); }

// Every entry of a list or combo box, trimmed, empty ones left out. The
// listers below return false when the control stopped answering on the
// way: what they read so far is then not the control's list.
bool listEntries(HWND control, bool combo, std::vector<Text>& out) {
  // A negative count makes the loop run zero times and still counts as answered.
  const std::optional<LRESULT> count = ask(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
  if (!count) return false;
  for (int32_t i = 0; i < *count; ++i) {
    Text entry;
    const EntryRead read = listEntry(control, combo, i, entry);
    // A Gone entry abandons the whole control. Skipped entries and entries that are blank after
    // trimming are dropped without stopping the loop.
    if (read == EntryRead::Gone) return false;
    const TextView trimmed = trim(entry);
    if (read == EntryRead::Read && !trimmed.empty()) out.emplace_back(trimmed);
  }
  return true;
}

// --- menus ---

class WindowMenus : public MenuSource {
 public:
  // Lets the shared menu walker read this window's menus. `window_` is only the target of the
  // WM_INITMENUPOPUP sent before a submenu is read.
  explicit WindowMenus(HWND window) : window_(window) {}
  int32_t count(uintptr_t menu) override { return GetMenuItemCount(reinterpret_cast<HMENU>(menu)); }
  // Two GetMenuItemInfoW calls: the first gets the submenu, state, type and the caption length in
  // `cch` (without terminator); the second fetches the caption into a buffer of that length plus
  // one.
  std::optional<MenuItemFacts> item(uintptr_t menu, int32_t index) override {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_STATE | MIIM_FTYPE;
    if (!GetMenuItemInfoW(reinterpret_cast<HMENU>(menu), index, TRUE, &info)) return std::nullopt;
    MenuItemFacts facts;
    facts.submenu = reinterpret_cast<uintptr_t>(info.hSubMenu);
    facts.grayed = (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0;
    // Separators and bitmap items come back with their submenu and grayed flag but no caption.
    if (info.fType & (MFT_SEPARATOR | MFT_BITMAP)) return facts;
    Text text(static_cast<size_t>(info.cch) + 1, u'\0');
    info.dwTypeData = reinterpret_cast<LPWSTR>(text.data());
    // On the second call `cch` must hold the buffer size and only MIIM_STRING is asked, so the
    // facts from the first call are not read again.
    info.cch = static_cast<UINT>(text.size());
    info.fMask = MIIM_STRING;
    if (!GetMenuItemInfoW(reinterpret_cast<HMENU>(menu), index, TRUE, &info)) return std::nullopt;
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    facts.caption = std::move(text);
    return facts;
  }
  void opening(uintptr_t submenu, int32_t index) override {
    // Lets programs that fill or enable a submenu only when it opens do so before it is read; the
    // high word FALSE says it is not the window menu.
    sendControl(window_, WM_INITMENUPOPUP, submenu, MAKELPARAM(index, FALSE));
  }

 private:
  HWND window_;
};

// The open popup menu of a window with no parent or a foreground parent.
HMENU openPopupMenu(HWND window) {
  const HWND parent = GetParent(window);
  // A child window whose parent is not in front cannot own the open popup, so no popup is looked
  // up for it.
  if (parent && parent != GetForegroundWindow()) return nullptr;
  const HWND popup = FindWindowW(L"#32768", nullptr);
  // The first top-level window of that class is used; if there is none, or it is hidden, or it
  // does not answer MN_GETHMENU, there is no popup menu.
  if (!popup || !IsWindowVisible(popup)) return nullptr;
  const std::optional<LRESULT> menu = ask(popup, MN_GETHMENU);
  return menu ? reinterpret_cast<HMENU>(*menu) : nullptr;
}

// The menu bar, or the open popup when the window has none.
struct ListedMenu {
  // `bar` tells callers whether they got a menu bar. Only a bar gets WM_INITMENU and has its
  // captions added to toolbar listings.
  HMENU menu = nullptr;
  bool bar = false;
};
ListedMenu windowMenu(HWND window) {
  // GetMenu is not meaningful for a child window, so a WS_CHILD window never has a bar and falls
  // through to the popup search.
  const HMENU bar = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? nullptr : GetMenu(window);
  if (bar && IsMenu(bar)) return {bar, true};
  return {openPopupMenu(window), false};
}

void listMenus(HWND window, bool enabledOnly, std::vector<Text>& out) {
  const ListedMenu menu = windowMenu(window);
  if (!menu.menu) return;
  // WM_INITMENU lets the program update its bar's item states before they are read; a popup found
  // open is read as it stands.
  if (menu.bar) sendControl(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu.menu), 0);
  WindowMenus source(window);
  listMenuPaths(source, reinterpret_cast<uintptr_t>(menu.menu), enabledOnly, out);
}

// --- tree and list views ---

std::optional<uint64_t> nextTreeItem(HWND tree, WPARAM relation, uint64_t item) {
  const std::optional<LRESULT> next = ask(tree, TVM_GETNEXTITEM, relation, static_cast<LPARAM>(item));
  if (!next) return std::nullopt;
  // Zero means there is no item in that relation. None means the tree did not answer. The
  // pointer-sized answer is widened to 64 bits without changing its value.
  return static_cast<uint64_t>(static_cast<ULONG_PTR>(*next));
}

// Every item as its path, depth first from the root.
bool listTree(RemoteBlock& block, HWND tree, std::vector<Text>& out) {
  const std::optional<uint64_t> root = nextTreeItem(tree, TVGN_ROOT, 0);
  if (!root) return false;
  // A tree with no root answered, so it is an empty list rather than a failure.
  if (!*root) return true;
  // `next[d]` is the item to visit at depth d. After an item is visited, its slot is replaced by
  // its next sibling and its first child is pushed; a zero slot means that depth is done and it is
  // popped.
  std::vector<uint64_t> next{*root};  // per depth, the item to visit there next
  std::vector<Text> parts;
  while (!next.empty()) {
    const uint64_t item = next.back();
    if (!item) {
      next.pop_back();
      continue;
    }
    const std::optional<TreeItemFacts> facts = treeItem(block, tree, item);
    if (!facts && !answers(tree)) return false;
    // `parts` keeps the texts of the current item's ancestors, cut to its depth. Example: root A
    // with children B and C gives the paths A, then A+B, then A+C.
    parts.resize(next.size() - 1);
    // An item whose text could not be read on a tree that still answers keeps its place as an
    // empty part, so every item still yields one path.
    parts.emplace_back(facts ? trim(facts->text) : TextView());
    out.push_back(joinPath(parts));
    const std::optional<uint64_t> sibling = nextTreeItem(tree, TVGN_NEXT, item);
    const std::optional<uint64_t> child = nextTreeItem(tree, TVGN_CHILD, item);
    // Either relation going unanswered means the tree stopped answering, so the listing is
    // abandoned.
    if (!sibling || !child) return false;
    next.back() = *sibling;
    if (*child) next.push_back(*child);
  }
  return true;
}

int32_t listViewColumns(RemoteBlock& block, HWND list) {
  // The column count is worked out by the shared helper from two lookups: a width per column (0
  // when the control does not answer) and a header text per column.
  return listViewColumnCount(
      [&](int32_t column) {
        const std::optional<LRESULT> width = ask(list, LVM_GETCOLUMNWIDTH, column);
        return width ? static_cast<int32_t>(*width) : 0;
      },
      [&](int32_t column) { return listViewColumnText(block, list, column); });
}

bool listListView(RemoteBlock& block, HWND list, int64_t columnArgument, std::vector<Text>& out) {
  const int32_t columns = listViewColumns(block, list);
  // The column argument and the column count decide whether headers are listed, one column's cells
  // are listed, or nothing is listed.
  const ColumnChoice choice = columnChoice(columnArgument, columns);
  if (choice.kind == ColumnChoice::Headers) {
    for (int32_t column = 0; column < columns; ++column) {
      const std::optional<Text> header = listViewColumnText(block, list, column);
      out.emplace_back(header ? trim(*header) : TextView());
    }
    return true;
  }
  // A choice other than headers or cells lists nothing but still counts as answered.
  if (choice.kind != ColumnChoice::Cells) return true;
  const std::optional<LRESULT> rows = ask(list, LVM_GETITEMCOUNT);
  if (!rows) return false;
  for (int32_t row = 0; row < *rows; ++row) {
    const std::optional<Text> cell = listViewText(block, list, row, choice.column);
    // A cell that could not be read on a list that still answers becomes an empty entry, so there
    // is one entry per row.
    if (!cell && !answers(list)) return false;
    out.emplace_back(cell ? trim(*cell) : TextView());
  }
  return true;
}

// --- toolbars and status bars ---

bool listToolbar(RemoteBlock& block, HWND toolbar, bool includeDisabled, bool tray, std::vector<Text>& out) {
  const std::optional<LRESULT> count = ask(toolbar, TB_BUTTONCOUNT);
  if (!count) return false;
  for (int32_t i = 0; i < *count; ++i) {
    const std::optional<ToolbarButtonFacts> button = toolbarButton(block, toolbar, i);
    // A button that cannot be read is passed over only while the toolbar still answers; otherwise
    // the whole listing stops.
    if (!button) {
      if (!answers(toolbar)) return false;
      continue;
    }
    if (!listsToolbarButton(button->state, includeDisabled, tray)) continue;
    // Texts are asked for by the button's command id, not by its index.
    const std::optional<Text> text = toolbarText(block, toolbar, button->command);
    if (!text) continue;  // longer than the block: skipped whole
    Text caption = normalizeCaption(*text);
    // Captions shorter than `kShortestToolbarText` after normalizing are dropped.
    if (caption.size() >= kShortestToolbarText) out.push_back(std::move(caption));
  }
  return true;
}

int32_t statusParts(HWND status) {
  // Asked with no buffer, the answer is the number of parts; a bar that does not answer counts as
  // having none.
  const std::optional<LRESULT> parts = ask(status, SB_GETPARTS);
  return parts ? static_cast<int32_t>(*parts) : 0;
}

Text upperClassOf(HWND window) {
  wchar_t name[256] = {};
  // Names up to 255 characters are read. A failed call gives an empty name, which
  // `comparableClass` then turns into the form used for comparing.
  const int length = GetClassNameW(window, name, 256);
  return comparableClass(TextView(reinterpret_cast<const char16_t*>(name), length > 0 ? length : 0));
}

bool listKind(HWND window, uint32_t kind, const ItemListing& listing, std::vector<Text>& out) {
  // Menus are handled before any control is collected, and they always count as answered.
  const bool includeDisabled = !listing.enabledOnly;
  if (kind == kMenus) {
    listMenus(window, listing.enabledOnly, out);
    return true;
  }
  const ControlList controls = collectControls(handleOf(window), kind, includeDisabled);
  const ControlRange range = listedControls(listing.order);
  // Only lists, tree views and list views are limited by the 1-based place range from
  // `listing.order`; every other kind lists all its collected controls. Example: a range of 2..3
  // reads only the second and third list.
  const bool ranged = kind == kLists || kind == kTreeViews || kind == kListViews;
  for (size_t i = 0; i < controls.handles.size(); ++i) {
    const int64_t place = static_cast<int64_t>(i) + 1;
    if (ranged && (place < range.first || place > range.last)) continue;
    const HWND control = hwnd(controls.handles[i]);
    const TextView cls = controls.classes[i];
    bool answered = true;
    switch (kind) {
      case kButtons:
      case kEdits:
      case kStatics: {
        const std::optional<Text> text = windowText(control);
        // A text read that failed counts as answered only when the control no longer exists, so a
        // control that closed is skipped but a live one that did not answer stops the listing.
        answered = text.has_value() || !IsWindow(control);
        if (text) out.push_back(kind == kButtons ? normalizeCaption(*text) : Text(trim(*text)));
        break;
      }
      case kLists: answered = listEntries(control, isCombo(cls), out); break;
      default: {
        RemoteBlock block;
        // A control whose remote block cannot be opened is skipped and still counts as answered.
        if (!block.open(control)) break;
        if (kind == kTabs) {
          // A tab control that does not answer the count is treated as having no tabs.
          const int32_t count = static_cast<int32_t>(ask(control, TCM_GETITEMCOUNT).value_or(0));
          for (int32_t tab = 0; tab < count; ++tab)
            if (std::optional<Text> text = tabText(block, control, tab)) out.push_back(normalizeCaption(*text));
        } else if (kind == kTreeViews) {
          answered = listTree(block, control, out);
        } else if (kind == kListViews) {
          answered = listListView(block, control, listing.column, out);
        } else if (kind == kStatusBars) {
          const int32_t parts = statusParts(control);
          for (int32_t part = 0; part < parts; ++part)
            if (std::optional<Text> text = statusText(block, control, part)) out.emplace_back(trim(*text));
        } else if (kind == kToolbars) {
          // The tray flag comes from the class of the window being listed, not from the toolbar
          // itself.
          answered = listToolbar(block, control, includeDisabled, upperClassOf(window) == u"SHELL_TRAYWND", out);
        }
      }
    }
    // The first control that stops answering ends this kind with false, which makes `listItems`
    // return nothing.
    if (!answered) return false;
  }
  if (kind == kToolbars) {
    // Toolbar listings also get the captions of the window's menu bar; a popup found instead of a
    // bar is not added.
    const ListedMenu menu = windowMenu(window);
    if (menu.bar) {
      WindowMenus source(window);
      listMenuCaptions(source, reinterpret_cast<uintptr_t>(menu.menu), listing.enabledOnly, out);
    }
  }
  return true;
}

// --- text ---

// The focused control of the window: brought forward, input joined.
HWND focusedControl(HWND window) {
  // GetFocus reports only the focus of the input state joined to the caller's thread, so the focus
  // is read while input is attached to the window and the window has been brought forward.
  const platform::win32::AttachedInput attached(window);
  SetForegroundWindow(window);
  const HWND focus = GetFocus();
  // A focus outside the window and its descendants is not returned.
  return focus && (focus == window || IsChild(window, focus)) ? focus : nullptr;
}

HWND nthControl(HWND window, uint32_t kinds, int64_t order) {
  // `orderNumber` turns the order into a 1-based position and says whether disabled controls are
  // counted; a position past the end of the collected list gives null.
  const OrderNumber nth = orderNumber(order);
  const ControlList list = collectControls(handleOf(window), kinds, nth.admitDisabled);
  return nth.nth <= static_cast<int64_t>(list.handles.size()) ? hwnd(list.handles[nth.nth - 1]) : nullptr;
}

void moveCursorOnto(HWND control, const RECT* clientRect) {
  RECT rect{};
  if (clientRect) {
    rect = *clientRect;
    // A RECT is two POINTs, so mapping two points turns the client rectangle into screen
    // coordinates.
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  } else if (!GetWindowRect(control, &rect)) {
    return;
  }
  // Moves the cursor to the centre point; a rectangle from (10,20) to (30,60) puts it at (20,40).
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Status texts are read through a 1024-byte area: 511 characters and the terminator.
constexpr uint32_t kStatusTextUnits = 1024 / sizeof(char16_t);

std::optional<Text> statusBarText(HWND window, int64_t order, bool mouseMove) {
  // Parts are counted across all status bars in the order they were collected, starting at 1; an
  // order below 1 means the first part.
  const int64_t nth = order < 1 ? 1 : order;
  const ControlList bars = collectControls(handleOf(window), kStatusBars, false);
  int64_t seen = 0;
  for (uintptr_t handle : bars.handles) {
    const HWND bar = hwnd(handle);
    const int32_t parts = statusParts(bar);
    // Example: bars with 3 and 2 parts and order 4. The first bar is skipped with `seen` = 3, and
    // part 4-3-1 = 0 of the second bar is read.
    if (seen + parts < nth) {
      seen += parts;
      continue;
    }
    const int32_t part = static_cast<int32_t>(nth - seen - 1);
    RemoteBlock block;
    // If the block for the chosen bar cannot be opened, the result is none; later bars are not
    // tried.
    if (!block.open(bar)) return std::nullopt;
    if (mouseMove) {
      RECT rect{};
      if (statusPartRect(block, bar, part, rect)) moveCursorOnto(bar, &rect);
    }
    std::optional<Text> text = statusText(block, bar, part, kStatusTextUnits);
    if (!text) return std::nullopt;
    return Text(trim(*text));
  }
  // An order past the total number of parts finds nothing.
  return std::nullopt;
}

Text titleOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  Text text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
  // The buffer has room for the reported length plus the terminator; the text is then cut to what
  // was actually copied.
  const int copied = GetWindowTextW(window, reinterpret_cast<LPWSTR>(text.data()), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

void typeText(HWND control, TextView text) {
  size_t sent = 0;
  for (char16_t unit : text) {
    // Each UTF-16 unit is posted as its own WM_CHAR with a repeat count of 1, so a surrogate pair
    // goes out as two messages.
    PostMessageW(control, WM_CHAR, unit, 1);
    // After every `kTypedBurst` units the call waits 10 ms and pumps, giving the target time to
    // take in the queued characters.
    if (++sent % kTypedBurst == 0) {
      Sleep(10);
      windows::pumpSteps(10);
    }
  }
}

bool setText(HWND control, const Text& text) {
  DWORD_PTR ignored = 0;
  // Waits at most 1000 ms and gives up early on a hung program; true means the message was
  // answered, not that the control accepted the text.
  return SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                             1000, &ignored) != 0;
}

// --- sliders ---

enum class SliderKind : uint8_t { TrackBar, ScrollBarControl, WindowScrollBar };

// Where a slider was found and how to read it. The read and set code chooses between trackbar
// messages, scroll bar control messages, and the scroll bar functions on a window.
struct FoundSlider {
  HWND handle = nullptr;
  SliderKind kind = SliderKind::TrackBar;
  bool vertical = false;  // window scroll bars: which one
};

std::optional<FoundSlider> findSlider(HWND window, int64_t order) {
  const OrderNumber nth = orderNumber(order);
  const ControlList list = collectControls(handleOf(window), kSliders, nth.admitDisabled);
  if (nth.nth > static_cast<int64_t>(list.handles.size())) return std::nullopt;
  const TextView cls = list.classes[nth.nth - 1];
  FoundSlider found;
  found.handle = hwnd(list.handles[nth.nth - 1]);
  // These two class entries stand for a window's own scroll bar rather than a control class. They
  // are read with SB_VERT or SB_HORZ on the handle. Any class that names neither these nor a
  // trackbar is treated as a scroll bar control.
  if (cls == u"WS_HSCROLL" || cls == u"WS_VSCROLL") {
    found.kind = SliderKind::WindowScrollBar;
    found.vertical = cls == u"WS_VSCROLL";
  } else if (has(cls, u"TRACKBAR")) {
    found.kind = SliderKind::TrackBar;
  } else {
    found.kind = SliderKind::ScrollBarControl;
  }
  return found;
}

std::optional<int32_t> sliderPosition(const FoundSlider& slider) {
  switch (slider.kind) {
    case SliderKind::TrackBar: {
      const std::optional<LRESULT> pos = ask(slider.handle, TBM_GETPOS);
      if (!pos) return std::nullopt;
      return static_cast<int32_t>(*pos);
    }
    case SliderKind::ScrollBarControl: {
      const std::optional<LRESULT> pos = ask(slider.handle, SBM_GETPOS);
      if (!pos) return std::nullopt;
      return static_cast<int32_t>(*pos);
    }
    case SliderKind::WindowScrollBar: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_POS;
      // Only the position is asked; failure gives none, like an unanswered message.
      if (!GetScrollInfo(slider.handle, slider.vertical ? SB_VERT : SB_HORZ, &info)) return std::nullopt;
      return info.nPos;
    }
  }
  return std::nullopt;
}

std::optional<SliderFacts> sliderFacts(HWND window, const FoundSlider& slider) {
  SliderFacts facts;
  RECT rect{};
  if (slider.kind == SliderKind::WindowScrollBar) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    // If the scroll bar's own rectangle cannot be had, the whole window's rectangle is used
    // instead.
    if (!GetScrollBarInfo(slider.handle, slider.vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &bar))
      GetWindowRect(slider.handle, &bar.rcScrollBar);
    rect = bar.rcScrollBar;
  } else {
    GetWindowRect(slider.handle, &rect);
  }
  // Screen coordinates are mapped into the target window's client coordinates, so the reported
  // rectangle is relative to the window asked about.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  facts.left = rect.left, facts.top = rect.top, facts.right = rect.right, facts.bottom = rect.bottom;
  const LONG style = GetWindowLongW(slider.handle, GWL_STYLE);
  switch (slider.kind) {
    case SliderKind::TrackBar: {
      const std::optional<LRESULT> low = ask(slider.handle, TBM_GETRANGEMIN);
      const std::optional<LRESULT> high = ask(slider.handle, TBM_GETRANGEMAX);
      const std::optional<LRESULT> page = ask(slider.handle, TBM_GETPAGESIZE);
      if (!low || !high || !page) return std::nullopt;
      facts.minimum = static_cast<int32_t>(*low), facts.maximum = static_cast<int32_t>(*high);
      facts.page = static_cast<int32_t>(*page);
      facts.vertical = (style & TBS_VERT) != 0;
      break;
    }
    case SliderKind::ScrollBarControl: {
      // The range comes back through two numbers this process owns: the
      // system copies them for another program's control.
      INT low = 0, high = 0;
      if (!ask(slider.handle, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high)))
        return std::nullopt;
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_PAGE;
      // The page is asked without checking the answer; if it fails, the page stays 0 while the
      // range is still reported.
      ask(slider.handle, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
      facts.minimum = low, facts.maximum = high, facts.page = static_cast<int32_t>(info.nPage);
      facts.vertical = (style & SBS_VERT) != 0;
      break;
    }
    case SliderKind::WindowScrollBar: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      if (!GetScrollInfo(slider.handle, slider.vertical ? SB_VERT : SB_HORZ, &info)) return std::nullopt;
      facts.minimum = info.nMin, facts.maximum = info.nMax, facts.page = static_cast<int32_t>(info.nPage);
      facts.vertical = slider.vertical;
      break;
    }
  }
  // The position is read last, and its failure discards everything gathered so far.
  const std::optional<int32_t> position = sliderPosition(slider);
  if (!position) return std::nullopt;
  facts.position = *position;
  return facts;
}

// --- clipboard ---

// The clipboard, opened with retries while another program holds it;
// closed when the scope ends.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    // OpenClipboard fails while another program has the clipboard open, so it is tried up to 256
    // times, 3 ms apart: at least about 768 ms of waiting before giving up.
    for (int attempt = 0; attempt < 256 && !open_; ++attempt) {
      open_ = OpenClipboard(owner) != 0;
      if (!open_) Sleep(3);
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  // Callers must test this before using the clipboard; the destructor closes it only when it was
  // opened.
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

std::vector<Text> listItems(uintptr_t handle, const ItemListing& listing) {
  std::vector<Text> out;
  const HWND window = hwnd(handle);
  // A program that stops answering or ends part-way gives no list, not a
  // part of one.
  for (uint32_t kind : kListingOrder)
    if ((listing.kinds & kind) && !listKind(window, kind, listing, out)) return {};
  return out;
}

std::optional<Text> clipboardText() {
  const OpenedClipboard clipboard(nullptr);
  if (!clipboard) return std::nullopt;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  // GlobalSize may exceed the text, so the scan is bounded by the block as well as the terminator;
  // a 10-byte block is read to at most 5 units.
  const size_t bytes = GlobalSize(data);
  const auto* units = static_cast<const char16_t*>(GlobalLock(data));
  if (!units) return std::nullopt;
  const platform::ScopeGuard unlock([data] { GlobalUnlock(data); });
  // Up to the terminator, never past the block.
  const size_t most = bytes / sizeof(char16_t);
  size_t length = 0;
  while (length < most && units[length]) ++length;
  return Text(units, length);
}

bool setClipboardText(TextView text) {
  // An owner window, so the new contents are not dropped with a null owner.
  const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  const platform::ScopeGuard destroy([owner] {
    if (owner) DestroyWindow(owner);
  });
  const OpenedClipboard clipboard(owner);
  // EmptyClipboard also makes the opening window the clipboard owner, so it must come after a
  // successful open.
  if (!clipboard || !EmptyClipboard()) return false;
  // One extra unit holds the terminator written after the copy.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  if (!data) return false;
  auto* units = static_cast<char16_t*>(GlobalLock(data));
  if (!units) {
    GlobalFree(data);
    return false;
  }
  std::copy(text.begin(), text.end(), units);
  units[text.size()] = 0;
  GlobalUnlock(data);
  // After SetClipboardData succeeds the system owns the memory, so it is freed only when the call
  // fails.
  if (!SetClipboardData(CF_UNICODETEXT, data)) {
    GlobalFree(data);
    return false;
  }
  return true;
}

std::optional<Text> controlText(uintptr_t handle, int64_t order, int64_t kind, bool mouseMove) {
  const HWND window = hwnd(handle);
  if (kind == kTextStatus) return statusBarText(window, order, mouseMove);
  if (kind != kTextEdit && kind != kTextStatic) return std::nullopt;
  // For statics, order 0 means the window's own title. For edits it means the focused control.
  if (kind == kTextStatic && order == 0) return titleOf(window);
  const HWND control = order == 0 ? focusedControl(window) : nthControl(window, kind == kTextEdit ? kEdits : kStatics, order);
  if (!control) return std::nullopt;
  if (mouseMove) moveCursorOnto(control, nullptr);
  return windowText(control);
}

bool sendControlText(uintptr_t handle, TextView text, int64_t order, int64_t mode, uintptr_t programMainWindow) {
  const HWND window = hwnd(handle);
  // A short wait and message pump, then a wait until the window answers, before its controls are
  // looked up.
  Sleep(4);
  windows::pumpSteps(4);
  windows::waitResponsive(handle);
  // The foreground window is remembered only when the target is minimized or hidden, and it is
  // brought back when the call ends if something else has come forward.
  const HWND previous = (IsIconic(window) || !IsWindowVisible(window)) ? GetForegroundWindow() : nullptr;
  const platform::ScopeGuard giveBack([previous] {
    if (previous && previous != GetForegroundWindow()) SetForegroundWindow(previous);
  });
  const HWND control = order == 0 ? focusedControl(window) : nthControl(window, kEdits, order);
  if (!control) return false;
  // Date-time pickers are clicked near their top-left corner and then typed into with the date
  // text, whatever the mode.
  const bool picker = has(upperClassOf(control), u"DATETIMEPICK");
  const SendWay way = sendWay(mode, order, picker);
  if (picker) {
    postClick(handleOf(control), 6, 6, kLeftClick);
    typeText(control, typedText(dateTimeText(text)));
  } else if (way == SendWay::Typed) {
    typeText(control, typedText(text));
  } else {
    // Append reads the current text first (empty if unreadable); the other ways replace the text
    // with the new one.
    Text value = way == SendWay::Append ? windowText(control).value_or(Text()) : Text();
    value.append(text);
    setText(control, value);
  }
  DWORD_PTR ignored = 0;
  // Marks the edit as changed, waiting at most 1000 ms.
  SendMessageTimeoutW(control, EM_SETMODIFY, TRUE, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
  // Focus is moved directly with input attached only when the window is in front; otherwise a
  // click is posted to the control instead.
  if (GetForegroundWindow() == window) {
    const platform::win32::AttachedInput attached(window);
    SetFocus(control);
  } else {
    postClick(handleOf(control), 29999, 29999, kLeftClick);
  }
  windows::pumpSteps(mode == 0 ? 6 : 4);
  (void)programMainWindow;
  // True once a control was found; the text and click steps do not change the result.
  return true;
}

std::optional<SliderFacts> readSlider(uintptr_t window, int64_t order) {
  const std::optional<FoundSlider> slider = findSlider(hwnd(window), order);
  if (!slider) return std::nullopt;
  return sliderFacts(hwnd(window), *slider);
}

bool setSlider(uintptr_t handle, int64_t value, int64_t order, bool background, uintptr_t programMainWindow) {
  const HWND window = hwnd(handle);
  const std::optional<FoundSlider> slider = findSlider(window, order);
  if (!slider) return false;
  // Unless in the background, the window is activated first so the keys sent later reach it.
  if (!background) windows::activateWindow(handle, windows::Activation::Normal, programMainWindow);
  if (slider->kind == SliderKind::WindowScrollBar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    if (!GetScrollInfo(slider->handle, slider->vertical ? SB_VERT : SB_HORZ, &info)) return true;
    const UINT message = slider->vertical ? WM_VSCROLL : WM_HSCROLL;
    // Window scroll bars have no set-position message used here, so they are stepped a line at a
    // time within the range read above until `stepScrollBar` stops.
    stepScrollBar(
        value, info.nMin, info.nMax, [&] { return sliderPosition(*slider); },
        [&](bool larger) {
          sendControl(slider->handle, message, larger ? SB_LINEDOWN : SB_LINEUP, 0);
        });
    return true;
  }
  // The value is clamped into 32 bits, so 5000000000 becomes INT32_MAX.
  const int32_t target = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  // The two messages take their arguments in opposite order: a trackbar takes redraw in wParam and
  // the position in lParam, and a scroll bar control takes the position in wParam and redraw in
  // lParam.
  if (slider->kind == SliderKind::TrackBar)
    ask(slider->handle, TBM_SETPOS, TRUE, target);
  else
    ask(slider->handle, SBM_SETPOS, static_cast<WPARAM>(target), TRUE);
  const uintptr_t control = handleOf(slider->handle);
  // An arrow pair chosen by whether the target is 0 is sent to the control after the position is
  // set.
  sendArrowPair(handle, control, sliderArrowPair(target == 0), background, programMainWindow);
  const bool vertical = (GetWindowLongW(slider->handle, GWL_STYLE) &
                         (slider->kind == SliderKind::TrackBar ? TBS_VERT : SBS_VERT)) != 0;
  correctSlider(
      target, [&] { return sliderPosition(*slider); },
      [&](bool larger) {
        // A larger value is reached with Down on vertical sliders and Right on horizontal ones.
        const uint16_t key = vertical ? (larger ? VK_DOWN : VK_UP) : (larger ? VK_RIGHT : VK_LEFT);
        sendSingleKey(handle, control, key, background);
      });
  return true;
}

uintptr_t menuHandle(uintptr_t window) {
  const ListedMenu menu = windowMenu(hwnd(window));
  // When `windowMenu` finds neither a bar that passes IsMenu nor an open popup, a non-child
  // window's GetMenu handle is still returned.
  if (menu.menu) return reinterpret_cast<uintptr_t>(menu.menu);
  // Another program's menu bar cannot always be checked here: its handle still names it.
  const LONG style = GetWindowLongW(hwnd(window), GWL_STYLE);
  return (style & WS_CHILD) ? 0 : reinterpret_cast<uintptr_t>(GetMenu(hwnd(window)));
}

uintptr_t systemMenuHandle(uintptr_t window) {
  // FALSE returns the window's current system menu rather than resetting it to the default.
  return reinterpret_cast<uintptr_t>(GetSystemMenu(hwnd(window), FALSE));
}

uintptr_t controlByName(uintptr_t window, TextView name, int64_t order) {
  // Buttons whose text matches the name are searched first. Only if no button reaches the nth
  // match is every child searched by class, compared against both the collected class and the
  // window's own upper-cased class.
  const int64_t nth = order < 1 ? 1 : order;
  const ItemName wanted(name, true, false);
  MatchCounter buttons(OrderNumber{nth, false});
  const ControlList list = collectControls(window, kButtons, false);
  for (uintptr_t control : list.handles)
    if (wanted.matches(windowText(hwnd(control)).value_or(Text())) && buttons.take()) return control;
  const Text wantedClass = comparableClass(name);
  MatchCounter children(OrderNumber{nth, false});
  const ControlList all = collectControls(window, kEveryChild, true);
  for (size_t i = 0; i < all.handles.size(); ++i)
    if ((all.classes[i] == wantedClass || upperClassOf(hwnd(all.handles[i])) == wantedClass) && children.take())
      return all.handles[i];
  return 0;
}

std::optional<Text> selectedEntries(uintptr_t window, int64_t order, int64_t column) {
  const OrderNumber nth = orderNumber(order);
  const ControlList list = collectControls(window, kLists | kListViews | kTreeViews, nth.admitDisabled);
  if (nth.nth > static_cast<int64_t>(list.handles.size())) return std::nullopt;
  const HWND control = hwnd(list.handles[nth.nth - 1]);
  const TextView cls = list.classes[nth.nth - 1];
  std::vector<Text> entries;
  if (has(cls, u"TREEVIEW")) {
    RemoteBlock block;
    // A tree or list view whose block cannot be opened gives an empty text rather than none.
    if (!block.open(control)) return Text();
    std::optional<uint64_t> item = nextTreeItem(control, TVGN_CARET, 0);
    std::vector<Text> parts;
    // A path has as many parts as the tree is deep; a cycle would not end.
    for (int32_t depth = 0; item && *item && depth < 100000; ++depth) {
      const std::optional<TreeItemFacts> facts = treeItem(block, control, *item);
      // The walk goes from the selected item up through its parents, inserting at the front so the
      // path starts at the root.
      parts.insert(parts.begin(), facts ? Text(trim(facts->text)) : Text());
      item = nextTreeItem(control, TVGN_PARENT, *item);
    }
    return joinPath(parts);
  }
  if (has(cls, u"LISTVIEW")) {
    RemoteBlock block;
    if (!block.open(control)) return Text();
    // The column is 1-based; values of 1 or less mean the first column, and the index is capped at
    // 255.
    const int32_t columnIndex = column <= 1 ? 0 : static_cast<int32_t>(std::min<int64_t>(column - 1, 255));
    const std::optional<LRESULT> rows = ask(control, LVM_GETITEMCOUNT);
    for (int32_t row = 0; rows && row < *rows; ++row) {
      const std::optional<LRESULT> state = ask(control, LVM_GETITEMSTATE, row, LVIS_SELECTED);
      // An unanswered state stops the read with none; unselected rows are skipped.
      if (!state) return std::nullopt;
      if (!(*state & LVIS_SELECTED)) continue;
      entries.push_back(listViewText(block, control, row, columnIndex).value_or(Text()));
    }
    return joinEntries(entries);
  }
  if (isCombo(cls)) {
    // A combo box has one selection; none selected, or an entry that cannot be read, gives an
    // empty text.
    const std::optional<LRESULT> selected = ask(control, CB_GETCURSEL);
    Text entry;
    if (selected && *selected >= 0 && listEntry(control, true, static_cast<int32_t>(*selected), entry) == EntryRead::Read)
      return entry;
    return Text();
  }
  const std::optional<LRESULT> count = ask(control, LB_GETCOUNT);
  for (int32_t i = 0; count && i < *count; ++i) {
    const std::optional<LRESULT> selected = ask(control, LB_GETSEL, i);
    if (!selected) return std::nullopt;
    Text entry;
    // LB_GETSEL answers positive for a selected entry and negative on error, so both unselected
    // and failed entries are skipped here.
    if (*selected <= 0) continue;
    const EntryRead read = listEntry(control, false, i, entry);
    if (read == EntryRead::Gone) return std::nullopt;
    if (read == EntryRead::Read) entries.push_back(std::move(entry));
  }
  return joinEntries(entries);
}

// Pumps the given number of message steps, as the sending code does between its own steps.
void settle(int32_t steps) { windows::pumpSteps(steps); }

}  // namespace vorn::builtins::controls
