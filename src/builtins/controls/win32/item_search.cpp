// The API search: each item kind asked by its own messages. Every message
// to the other program gives up when it does not answer, and the first
// that goes unanswered ends the whole search as "not found": a hung or
// vanished program costs one timeout, not one per entry.
#include "builtins/controls/item_search.h"
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "builtins/controls/accessibility_seams.h"
#include "builtins/controls/control_collector.h"
#include "builtins/controls/control_input.h"
#include "builtins/controls/item_names.h"
#include "builtins/controls/which_control.h"
#include "builtins/controls/win32/remote_block.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_activation.h"
#include "builtins/windows/window_geometry.h"
#include "platform/text_map.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::controls {

namespace {

BOOL CALLBACK addThreadClass(HWND window, LPARAM out) {
  wchar_t name[257] = {};
  const int n = GetClassNameW(window, name, 257);
  reinterpret_cast<std::vector<Text>*>(out)->push_back(
      platform::upperCaseSameLength(platform::fromWide(name, size_t(n > 0 ? n : 0))));
  return TRUE;
}

HWND hwnd(uintptr_t handle) { return reinterpret_cast<HWND>(handle); }
uintptr_t handleOf(HWND window) { return reinterpret_cast<uintptr_t>(window); }

// Entries longer than this are not read (a name a script can give is far
// shorter, and the buffer is sized from the reported length).
constexpr LRESULT kLongestEntry = 1 << 20;

class Search {
 public:
  explicit Search(const ItemSearch& s)
      : s_(s),
        order_(orderNumber(s.order)),
        background_(s.kind & kBackground),
        query_(s.kind & kCheckQuery),
        clickOptions_(s.kind & kClickOptions),
        mouseMove_(s.kind & kMouseMove),
        shortMatch_(s.kind & kShortMatch) {}

  std::optional<int64_t> run() {
    std::optional<int64_t> found;
    if (s_.kind & kButtons) found = buttons();
    if (!found && !gaveUp_ && (s_.kind & kLists)) found = lists();
    if (!found && !gaveUp_ && (s_.kind & kTabs)) found = tabs();
    if (!found && !gaveUp_ && (s_.kind & kMenus)) found = menus();
    if (!found && !gaveUp_ && (s_.kind & kTreeViews)) found = trees();
    if (!found && !gaveUp_ && (s_.kind & kListViews)) found = listViews();
    if (!found && !gaveUp_ && (s_.kind & kToolbars)) found = toolbars();
    return gaveUp_ ? std::nullopt : found;
  }

 private:
  const ItemSearch& s_;
  OrderNumber order_;
  bool background_, query_, clickOptions_, mouseMove_, shortMatch_;
  bool gaveUp_ = false;       // the program stopped answering
  bool listsFinished_ = false;  // a multi-selection list ended the list search

  // --- messages ---

  std::optional<LRESULT> send(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    if (gaveUp_) return std::nullopt;
    std::optional<LRESULT> answer = sendControl(control, message, wParam, lParam);
    if (!answer) gaveUp_ = true;
    return answer;
  }
  // An entry's text by its length message first, the buffer sized from it.
  std::optional<Text> entryText(HWND list, bool combo, WPARAM index) {
    const std::optional<LRESULT> length = send(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index);
    if (!length || *length < 0 || *length > kLongestEntry) return std::nullopt;
    std::vector<wchar_t> buffer(size_t(*length) + 1, L'\0');
    const std::optional<LRESULT> copied =
        send(list, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer.data()));
    if (!copied || *copied < 0) return std::nullopt;
    buffer.back() = L'\0';
    return platform::fromWide(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
  }
  Text caption(HWND control) {
    const std::optional<LRESULT> length = send(control, WM_GETTEXTLENGTH);
    if (!length || *length <= 0 || *length > kLongestEntry) return Text();
    std::vector<wchar_t> buffer(size_t(*length) + 1, L'\0');
    const std::optional<LRESULT> copied =
        send(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    if (!copied) return Text();
    buffer.back() = L'\0';
    return platform::fromWide(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
  }

  // --- what many kinds do ---

  void activate() {
    if (!background_) windows::activateWindow(s_.window, windows::Activation::Normal, s_.programMainWindow);
  }
  void settle(int32_t sleepMs, int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) {
      Sleep(DWORD(sleepMs));
      windows::pumpSteps(20);
    }
  }
  void cursorToClient(HWND control, int32_t x, int32_t y) {
    POINT point{x, y};
    ClientToScreen(control, &point);
    SetCursorPos(point.x, point.y);
  }
  void cursorToCentre(HWND control) {
    RECT rect{};
    if (GetWindowRect(control, &rect)) SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  void singleKey(HWND control, uint16_t key) { sendSingleKey(s_.window, handleOf(control), key, background_); }
  void arrowPair(HWND control, bool firstItem) {
    sendArrowPair(s_.window, handleOf(control), listArrowPair(firstItem), background_, s_.programMainWindow);
  }
  ControlList collect(uint32_t kinds) {
    return collectControls(s_.window, kinds | (s_.kind & kCheckQuery), order_.admitDisabled);
  }
  static bool classHas(const Text& upperClass, const char16_t* part) { return upperClass.find(part) != Text::npos; }

  // --- buttons ---

  std::optional<int64_t> buttons() {
    const ControlList list = collect(kButtons);
    const ItemName name(s_.name, true, shortMatch_);
    MatchCounter counter(order_);
    for (size_t i = 0; i < list.handles.size() && !gaveUp_; ++i) {
      const HWND button = hwnd(list.handles[i]);
      if (!name.matches(caption(button)) || !counter.take()) continue;
      return pressButton(button, list.classes[i]);
    }
    return std::nullopt;
  }

  bool isCheckBox(HWND button, const Text& upperClass) {
    if (classHas(upperClass, u"CHECKBOX") || classHas(upperClass, u"3STATE")) return true;
    // The system's own check boxes are buttons of a check style.
    if (upperClass != u"BUTTON") return false;
    switch (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: return true;
    }
    return false;
  }

  std::optional<int32_t> buttonState(HWND button, bool winForms) {
    if (winForms)
      if (std::optional<int32_t> state = msaaButtonState(handleOf(button))) return state;
    const std::optional<LRESULT> state = send(button, BM_GETCHECK);
    if (!state) return std::nullopt;
    return int32_t(*state);
  }

  void clickButton(HWND button, bool winForms) {
    if (winForms && msaaDefaultAction(handleOf(button))) return;
    postClick(handleOf(button), 0, 0, kLeftClick);
  }

  bool winFormsWindow() {
    std::vector<Text> classes;
    const DWORD thread = GetWindowThreadProcessId(hwnd(s_.window), nullptr);
    EnumThreadWindows(thread, addThreadClass, reinterpret_cast<LPARAM>(&classes));
    return isWinFormsThread(classes);
  }

  std::optional<int64_t> pressButton(HWND button, const Text& upperClass) {
    // A posted click toggles even a disabled box: decide that first.
    if (query_) {
      if (!IsWindowEnabled(button)) return -1;
      const std::optional<int32_t> state = buttonState(button, winFormsWindow());
      if (!state) return std::nullopt;
      return *state;
    }
    activate();
    const bool winForms = winFormsWindow();
    if (mouseMove_) cursorToCentre(button);
    if (clickOptions_) {
      postClick(handleOf(button), 0, 0, s_.kind & kClickOptions);
      return kFoundTrue;
    }
    const int32_t target = buttonCheckTarget(s_.check);
    const std::optional<int32_t> before = buttonState(button, winForms);
    if (!before) return std::nullopt;
    if (*before == target) {
      focusControl(s_.window, handleOf(button), background_);
      return kFoundTrue;
    }
    clickButton(button, winForms);
    if (isCheckBox(button, upperClass)) {
      settle(20, 2);
      const std::optional<int32_t> now = buttonState(button, winForms);
      if (!now) return std::nullopt;
      if (clickCheckBoxAgain(*before, *now, target)) {
        if (winForms && !background_) activate();
        clickButton(button, winForms);
      }
    }
    return kFoundTrue;
  }

  // --- list and combo boxes ---

  std::optional<int64_t> lists() {
    const ControlList list = collect(kLists);
    const bool ofThis = s_.kind & kOfThis;
    MatchCounter entryCounter(order_);
    size_t first = 0, last = list.handles.size();
    if (!ofThis) {
      // The order number picks the list control; its first match is taken.
      if (order_.nth < 1 || uint64_t(order_.nth) > list.handles.size()) return std::nullopt;
      first = size_t(order_.nth - 1);
      last = first + 1;
    }
    for (size_t i = first; i < last && !gaveUp_ && !listsFinished_; ++i) {
      const HWND control = hwnd(list.handles[i]);
      const Text& cls = list.classes[i];
      std::optional<int64_t> found;
      if (classHas(cls, u"LISTBOX")) {
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        found = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? multipleListBox(control)
                                                                : singleListBox(control, ofThis ? &entryCounter : nullptr);
      } else if (classHas(cls, u"COMBOBOX") || classHas(cls, u"COLORBOX")) {
        found = comboBox(control, ofThis ? &entryCounter : nullptr);
      }
      if (found) return found;
    }
    return std::nullopt;
  }

  // The first entry that matches (and that the counter takes, with CLK_OFTHIS).
  std::optional<int32_t> findEntry(HWND control, bool combo, MatchCounter* counter) {
    const ItemName name(s_.name, false, shortMatch_);
    const std::optional<LRESULT> count = send(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
    if (!count || *count <= 0) return std::nullopt;
    for (LRESULT i = 0; i < *count && !gaveUp_; ++i) {
      const std::optional<Text> text = entryText(control, combo, WPARAM(i));
      if (!text || !name.matches(*text)) continue;
      if (counter && !counter->take()) continue;
      return int32_t(i);
    }
    return std::nullopt;
  }

  std::optional<int64_t> multipleListBox(HWND control) {
    const std::vector<Text> names = splitEntryNames(s_.name, shortMatch_);
    if (names.empty()) return std::nullopt;
    std::vector<ItemName> matchers;
    for (const Text& n : names) matchers.emplace_back(n, false, shortMatch_);
    const std::optional<LRESULT> count = send(control, LB_GETCOUNT);
    if (!count || *count <= 0) return std::nullopt;
    size_t selected = 0;
    int32_t lastSelected = -1;
    for (LRESULT i = 0; i < *count && !gaveUp_ && selected < names.size(); ++i) {
      const std::optional<Text> text = entryText(control, false, WPARAM(i));
      if (!text) continue;
      bool matches = false;
      for (const ItemName& m : matchers) matches = matches || m.matches(*text);
      if (!matches) continue;
      if (query_) return kFoundTrue;
      if (lastSelected < 0) {
        send(control, LB_SETSEL, FALSE, -1);
        if (names.size() == 1) send(control, LB_SETCARETINDEX, WPARAM(i), FALSE);
      }
      send(control, LB_SETSEL, TRUE, LPARAM(i));
      lastSelected = int32_t(i);
      ++selected;
    }
    if (selected == 0) return std::nullopt;
    if (selected < names.size()) {
      // Some names are missing: no other list is tried.
      listsFinished_ = true;
      return std::nullopt;
    }
    activate();
    if (clickOptions_ || mouseMove_) pointAtEntry(control, lastSelected);
    return kFoundTrue;
  }

  // Scrolls the entry to the top and points at it or clicks it.
  void pointAtEntry(HWND control, int32_t index) {
    send(control, LB_SETTOPINDEX, WPARAM(index));
    const std::optional<LRESULT> top = send(control, LB_GETTOPINDEX);
    const std::optional<LRESULT> height = send(control, LB_GETITEMHEIGHT, WPARAM(index));
    if (!top || !height) return;
    const int32_t x = 4, y = int32_t((index - *top) * *height + *height / 2);
    if (mouseMove_) cursorToClient(control, x, y);
    if (clickOptions_) postClick(handleOf(control), x, y, s_.kind & kClickOptions);
  }

  std::optional<int64_t> singleListBox(HWND control, MatchCounter* counter) {
    const std::optional<int32_t> index = findEntry(control, false, counter);
    if (!index) return std::nullopt;
    if (query_) return kFoundTrue;
    activate();
    if (clickOptions_ || mouseMove_) {
      pointAtEntry(control, *index);
      if (clickOptions_) return kFoundTrue;
    }
    for (int attempt = 0; attempt < 3 && !gaveUp_; ++attempt) {
      if (attempt > 0) settle(50);
      send(control, LB_SETCURSEL, WPARAM(*index));
      arrowPair(control, *index == 0);
      const std::optional<LRESULT> now = send(control, LB_GETCURSEL);
      if (now && *now == *index) return kFoundTrue;
    }
    return std::nullopt;
  }

  std::optional<int64_t> comboBox(HWND control, MatchCounter* counter) {
    const std::optional<int32_t> index = findEntry(control, true, counter);
    if (!index) return std::nullopt;
    if (query_) return kFoundTrue;
    activate();
    if (mouseMove_) cursorToCentre(control);
    // In the background the cursor waits beside the box and comes back.
    POINT saved{};
    bool parked = false;
    if (background_ && GetCursorPos(&saved)) {
      RECT rect{};
      GetWindowRect(control, &rect);
      const windows::ScreenRect desktop = windows::virtualDesktop();
      const int32_t y = (rect.top + rect.bottom) / 2;
      const int32_t x = rect.right >= int32_t(desktop.right) - 10 ? rect.left - 4 : rect.right + 4;
      parked = SetCursorPos(x, y);
    }
    bool dropped = false;
    if (GetClassLongW(control, GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW)) {
      send(control, CB_SHOWDROPDOWN, TRUE);
      windows::pumpSteps(20);
      dropped = true;
    }
    bool done = false;
    for (int attempt = 0; attempt < 3 && !gaveUp_ && !done; ++attempt) {
      if (attempt > 0) settle(100);
      send(control, CB_SETCURSEL, WPARAM(*index));
      arrowPair(control, *index == 0);
      const std::optional<LRESULT> now = send(control, CB_GETCURSEL);
      if (now && *now == *index) {
        if (dropped) singleKey(control, VK_RETURN);
        done = true;
      }
    }
    if (!done && dropped) send(control, CB_SHOWDROPDOWN, FALSE);
    if (parked) SetCursorPos(saved.x, saved.y);
    return done ? std::optional<int64_t>(kFoundTrue) : std::nullopt;
  }

  // --- tabs ---

  std::optional<int64_t> tabs() {
    const ControlList list = collect(kTabs);
    const ItemName name(s_.name, true, shortMatch_);
    MatchCounter counter(order_);
    for (uintptr_t handle : list.handles) {
      if (gaveUp_) break;
      const HWND tab = hwnd(handle);
      RemoteBlock block;
      if (!block.open(tab)) continue;
      const std::optional<LRESULT> count = send(tab, TCM_GETITEMCOUNT);
      if (!count) break;
      for (int32_t i = 0; i < *count && !gaveUp_; ++i) {
        const std::optional<Text> text = tabText(block, tab, i);
        if (!text || !name.matches(*text) || !counter.take()) continue;
        if (query_) return kFoundTrue;
        activate();
        notifyTab(block, hwnd(s_.window), tab, UINT(TCN_SELCHANGING));
        windows::pumpSteps(20);
        send(tab, TCM_SETCURFOCUS, WPARAM(i));
        send(tab, TCM_SETCURSEL, WPARAM(i));
        notifyTab(block, hwnd(s_.window), tab, UINT(TCN_SELCHANGE));
        windows::pumpSteps(20);
        const std::optional<LRESULT> now = send(tab, TCM_GETCURSEL);
        if (!now || *now != i) break;  // the next tab control
        RECT rect{};
        if ((mouseMove_ || clickOptions_) && tabItemRect(block, tab, i, rect)) {
          if (mouseMove_) cursorToClient(tab, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
          if (clickOptions_) postClick(handle, rect.left, rect.top, s_.kind & kClickOptions);
        }
        return kFoundTrue;
      }
    }
    return std::nullopt;
  }

  // --- menus ---

  struct MenuHit {
    HMENU menu = nullptr;
    int32_t position = -1;
    HMENU parent = nullptr;  // the menu that opens `menu`; null on the bar
    int32_t parentPosition = -1;
  };

  static Text menuText(HMENU menu, int32_t position) {
    const int length = GetMenuStringW(menu, UINT(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0) return Text();
    std::vector<wchar_t> buffer(size_t(length) + 1, L'\0');
    const int copied = GetMenuStringW(menu, UINT(position), buffer.data(), length + 1, MF_BYPOSITION);
    return platform::fromWide(buffer.data(), size_t(copied > 0 ? copied : 0));
  }
  static UINT menuState(HMENU menu, int32_t position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info)) return MFS_DISABLED;
    return info.fState;
  }
  static bool usable(HMENU menu, int32_t position) {
    return !(menuState(menu, position) & (MFS_DISABLED | MFS_GRAYED));
  }

  // A plain name: depth first, the count starting again in each menu; items
  // that open a menu are not candidates themselves.
  bool findInMenu(HMENU menu, HMENU parent, int32_t parentPosition, const ItemName& name, int depth, MenuHit& hit) {
    if (depth > 32) return false;
    const int count = GetMenuItemCount(menu);
    MatchCounter counter(order_);
    for (int i = 0; i < count; ++i) {
      if (HMENU sub = GetSubMenu(menu, i)) {
        if (findInMenu(sub, menu, i, name, depth + 1, hit)) return true;
        continue;
      }
      if (!usable(menu, i) || !name.matches(menuText(menu, i)) || !counter.take()) continue;
      hit = {menu, i, parent, parentPosition};
      return true;
    }
    return false;
  }

  bool findMenuPath(HMENU bar, const ItemPath& path, MenuHit& hit) {
    HMENU menu = bar, parent = nullptr;
    int32_t parentPosition = -1;
    for (size_t part = 0; part + 1 < path.parts.size(); ++part) {
      const ItemName name(path.parts[part], true, shortMatch_);
      HMENU next = nullptr;
      const int count = GetMenuItemCount(menu);
      for (int i = 0; i < count && !next; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        if (sub && name.matches(menuText(menu, i))) {
          next = sub;
          parent = menu;
          parentPosition = i;
        }
      }
      if (!next) return false;
      menu = next;
    }
    const ItemName name(path.parts.back(), true, shortMatch_);
    MatchCounter counter(order_);
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      if (!usable(menu, i) || !name.matches(menuText(menu, i)) || !counter.take()) continue;
      hit = {menu, i, parent, parentPosition};
      return true;
    }
    return false;
  }

  std::optional<int64_t> menus() {
    const HMENU bar = GetMenu(hwnd(s_.window));
    if (!bar || !IsMenu(bar)) return std::nullopt;
    send(hwnd(s_.window), WM_INITMENU, reinterpret_cast<WPARAM>(bar));
    if (gaveUp_) return std::nullopt;
    const std::optional<ItemPath> path = splitItemPath(s_.name);
    if (!path || path->parts.empty()) return std::nullopt;
    MenuHit hit;
    const bool found = path->parts.size() == 1
                           ? findInMenu(bar, nullptr, -1, ItemName(path->parts[0], true, shortMatch_), 0, hit)
                           : findMenuPath(bar, *path, hit);
    if (!found) return std::nullopt;
    if (!query_) activate();
    if (hit.parent) {
      send(hwnd(s_.window), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hit.menu), MAKELPARAM(hit.parentPosition, 0));
      windows::pumpSteps(4);
    }
    const UINT state = menuState(hit.menu, hit.position);
    if (state & (MFS_DISABLED | MFS_GRAYED)) return std::nullopt;
    const int32_t checked = (state & MFS_CHECKED) ? 1 : 0;
    if (query_) return checked;
    if (checked != (s_.check != 0 ? 1 : 0)) {
      windows::pumpSteps(10);
      const UINT id = GetMenuItemID(hit.menu, hit.position);
      PostMessageW(hwnd(s_.window), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    return kFoundTrue;
  }

  // --- tree views ---

  std::optional<uint64_t> nextTreeItem(HWND tree, UINT relation, uint64_t item) {
    const std::optional<LRESULT> next = send(tree, TVM_GETNEXTITEM, relation, LPARAM(item));
    if (!next || *next == 0) return std::nullopt;
    return uint64_t(uintptr_t(*next));
  }

  bool treeMatches(RemoteBlock& block, HWND tree, uint64_t item, const ItemName& name) {
    const std::optional<TreeItemFacts> facts = treeItem(block, tree, item);
    return facts && facts->textWhole && name.matches(trim(facts->text));
  }

  // Depth first from `first` and its siblings, `counter` counting matches.
  std::optional<uint64_t> findInTree(RemoteBlock& block, HWND tree, std::optional<uint64_t> first,
                                     const ItemName& name, MatchCounter& counter, bool rootsOnly, int depth) {
    for (std::optional<uint64_t> item = first; item && !gaveUp_; item = nextTreeItem(tree, TVGN_NEXT, *item)) {
      if (treeMatches(block, tree, *item, name) && counter.take()) return item;
      if (rootsOnly || depth > 1000) continue;
      if (std::optional<uint64_t> found =
              findInTree(block, tree, nextTreeItem(tree, TVGN_CHILD, *item), name, counter, false, depth + 1))
        return found;
    }
    return std::nullopt;
  }

  void selectTreeItem(RemoteBlock& block, HWND tree, uint64_t item) {
    windows::waitResponsive(s_.window);
    send(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(item));
    settle(20, 5);
    windows::waitResponsive(s_.window);
    const std::optional<TreeItemFacts> facts = treeItem(block, tree, item);
    if (facts && !(facts->state & TVIS_EXPANDED)) {
      singleKey(tree, VK_ADD);
      send(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(item));
    }
  }

  std::optional<int64_t> trees() {
    const std::optional<ItemPath> path = splitItemPath(s_.name);
    if (!path || path->parts.empty()) return std::nullopt;
    const ControlList list = collect(kTreeViews);
    for (uintptr_t handle : list.handles) {
      if (gaveUp_) break;
      const HWND tree = hwnd(handle);
      RemoteBlock block;
      if (!block.open(tree)) continue;
      activate();
      focusControl(s_.window, handle, background_);
      const std::optional<uint64_t> root = nextTreeItem(tree, TVGN_ROOT, 0);
      std::optional<uint64_t> item;
      if (path->parts.size() == 1) {
        MatchCounter counter(order_);
        item = findInTree(block, tree, root, ItemName(path->parts[0], true, shortMatch_), counter, path->rooted, 0);
        if (item) selectTreeItem(block, tree, *item);
      } else {
        const ItemName firstName(path->parts[0], true, shortMatch_);
        MatchCounter firstCounter(OrderNumber{});
        if (path->rooted) item = findInTree(block, tree, root, firstName, firstCounter, true, 0);
        if (!item) {
          MatchCounter again(OrderNumber{});
          item = findInTree(block, tree, root, firstName, again, false, 0);
        }
        if (item) selectTreeItem(block, tree, *item);
        for (size_t part = 1; item && part < path->parts.size() && !gaveUp_; ++part) {
          MatchCounter counter(order_);
          item = findInTree(block, tree, nextTreeItem(tree, TVGN_CHILD, *item),
                            ItemName(path->parts[part], true, shortMatch_), counter, true, 0);
          if (item) selectTreeItem(block, tree, *item);
        }
      }
      if (!item || gaveUp_) continue;
      const std::optional<TreeItemFacts> facts = treeItem(block, tree, *item);
      if (!facts) continue;
      const int32_t check = stateImageCheck(facts->state);
      if (query_) return check == 1 ? 1 : 0;
      if (clickOptions_ || mouseMove_) {
        send(tree, TVM_ENSUREVISIBLE, 0, LPARAM(*item));
        RECT rect{};
        if (treeItemRect(block, tree, *item, true, rect)) {
          cursorToClient(tree, rect.left + 4, rect.top + 4);
          if (clickOptions_) postClick(handle, rect.left + 2, rect.top + 2, s_.kind & kClickOptions);
        }
      } else if (check >= 0 && (check == 1) != (s_.check != 0)) {
        singleKey(tree, VK_SPACE);
      }
      return kFoundTrue;
    }
    return std::nullopt;
  }

  // --- list views ---

  std::optional<int64_t> listViews() {
    const ItemName name(s_.name, false, shortMatch_);
    const ControlList list = collect(kListViews);
    MatchCounter counter(order_);  // counts rows across every list view
    const bool ctrlHeld = GetAsyncKeyState(VK_CONTROL) & 0x8000;
    for (uintptr_t handle : list.handles) {
      if (gaveUp_) break;
      const HWND view = hwnd(handle);
      RemoteBlock block;
      if (!block.open(view)) continue;
      activate();
      focusControl(s_.window, handle, background_);
      const std::optional<LRESULT> rows = send(view, LVM_GETITEMCOUNT);
      if (!rows || *rows <= 0) continue;
      // The first of columns 0 to 7 that holds any text.
      int32_t column = -1;
      for (int32_t c = 0; c < 8 && column < 0 && !gaveUp_; ++c)
        for (int32_t r = 0; r < *rows && column < 0; ++r) {
          const std::optional<Text> text = listViewText(block, view, r, c);
          if (!text) break;
          if (!text->empty()) column = c;
        }
      if (column < 0) continue;
      std::vector<int32_t> chosen;
      for (int32_t r = 0; r < *rows && !gaveUp_; ++r) {
        const std::optional<Text> text = listViewText(block, view, r, column);
        if (!text || !name.matches(*text)) continue;
        if (s_.order == 0) {
          chosen.push_back(r);
        } else if (counter.take()) {
          chosen.push_back(r);
          break;
        }
      }
      if (chosen.empty()) continue;
      const uint32_t mask = LVIS_SELECTED | LVIS_FOCUSED;
      if (!ctrlHeld) setListViewState(block, view, -1, 0, mask);
      for (int32_t r : chosen) setListViewState(block, view, r, mask, mask);
      const int32_t row = chosen.back();
      POINT at{}, first{};
      const bool placed = listViewPosition(block, view, row, at);
      listViewPosition(block, view, 0, first);
      arrowPair(view, placed && at.y == first.y);
      const std::optional<LRESULT> state = send(view, LVM_GETITEMSTATE, WPARAM(row), LVIS_STATEIMAGEMASK);
      const int32_t check = state ? stateImageCheck(uint32_t(*state)) : -1;
      if (query_) return check == 1 ? 1 : 0;
      if (clickOptions_) {
        if (placed) postClick(handle, at.x + 4, at.y + 4, s_.kind & kClickOptions);
      } else if (check >= 0) {
        if ((check == 1) != (s_.check != 0)) singleKey(view, VK_SPACE);
      } else if (s_.check > 0) {
        singleKey(view, VK_RETURN);
      }
      if (mouseMove_ && placed) cursorToClient(view, at.x + 5, at.y + 5);
      return kFoundTrue;
    }
    return std::nullopt;
  }

  // --- toolbars and the menu bar by mouse ---

  std::optional<int64_t> toolbars() {
    const ItemName name(s_.name, true, shortMatch_);
    MatchCounter counter(order_);
    const bool tray = windowClassIs(u"SHELL_TRAYWND");
    const ControlList list = collect(kToolbars);
    for (uintptr_t handle : list.handles) {
      if (gaveUp_) break;
      const HWND toolbar = hwnd(handle);
      RemoteBlock block;
      if (!block.open(toolbar)) continue;
      const std::optional<LRESULT> count = send(toolbar, TB_BUTTONCOUNT);
      if (!count) break;
      for (int32_t i = 0; i < *count && !gaveUp_; ++i) {
        const std::optional<ToolbarButtonFacts> button = toolbarButton(block, toolbar, i);
        if (!button || !(button->state & TBSTATE_ENABLED)) continue;
        if ((button->state & TBSTATE_HIDDEN) && !tray) continue;
        if (button->style & BTNS_SEP) continue;
        const std::optional<Text> text = toolbarText(block, toolbar, button->command);
        if (!text || !name.matches(*text) || !counter.take()) continue;
        return pressToolbarButton(block, toolbar, i, *button, tray);
      }
    }
    if (gaveUp_) return std::nullopt;
    return menuBarByMouse(counter);
  }

  bool windowClassIs(const char16_t* upperName) {
    wchar_t name[257] = {};
    const int n = GetClassNameW(hwnd(s_.window), name, 257);
    return platform::upperCaseSameLength(platform::fromWide(name, size_t(n > 0 ? n : 0))) == upperName;
  }

  std::optional<int64_t> pressToolbarButton(RemoteBlock& block, HWND toolbar, int32_t index,
                                            const ToolbarButtonFacts& button, bool tray) {
    if (tray) send(toolbar, TB_HIDEBUTTON, WPARAM(button.command), FALSE);
    RECT rect{};
    const bool placed = toolbarItemRect(block, toolbar, index, rect);
    if (query_) return kFoundTrue;
    focusControl(s_.window, handleOf(toolbar), background_);
    send(toolbar, TB_SETHOTITEM, WPARAM(index));
    const int32_t x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    if (mouseMove_ && placed) cursorToClient(toolbar, x, y);
    if (clickOptions_) {
      if (placed) postClick(handleOf(toolbar), x, y, s_.kind & kClickOptions);
      return kFoundTrue;
    }
    const bool pressed = button.state & TBSTATE_PRESSED, checked = button.state & TBSTATE_CHECKED;
    const int32_t state = (pressed || checked) ? 1 : 0;
    if (state == (s_.check != 0 ? 1 : 0)) {
      settle(20);
      send(toolbar, TB_SETHOTITEM, WPARAM(-1));
      return kFoundTrue;
    }
    if (placed) postClick(handleOf(toolbar), x, y, kLeftClick);
    if (s_.check == 0) {
      // The posted click is handled after any message sent now, and would
      // toggle the button back: clear what is left only once it landed.
      std::optional<LRESULT> now = send(toolbar, TB_GETSTATE, WPARAM(button.command));
      for (int i = 0; i < 50 && now && *now == LRESULT(button.state); ++i) {
        settle(20);
        now = send(toolbar, TB_GETSTATE, WPARAM(button.command));
      }
      if (!now || *now < 0) return kFoundTrue;
      if (*now & TBSTATE_PRESSED) send(toolbar, TB_PRESSBUTTON, WPARAM(button.command), FALSE);
      if (*now & TBSTATE_CHECKED) send(toolbar, TB_CHECKBUTTON, WPARAM(button.command), FALSE);
    }
    return kFoundTrue;
  }

  std::optional<int64_t> menuBarByMouse(MatchCounter& counter) {
    const HWND window = hwnd(s_.window);
    if (!IsWindowVisible(window) || IsIconic(window)) return std::nullopt;
    const HMENU bar = GetMenu(window);
    if (!bar || !IsMenu(bar)) return std::nullopt;
    const ItemName name(s_.name, true, shortMatch_);
    const int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
      if (!name.matches(menuText(bar, i)) || !counter.take()) continue;
      if (query_) return kFoundTrue;
      windows::activateWindow(s_.window, windows::Activation::Normal, s_.programMainWindow);
      settle(20);
      const UINT state = menuState(bar, i);
      if (state & (MFS_DISABLED | MFS_GRAYED)) continue;
      if (((state & MFS_CHECKED) ? 1 : 0) == (s_.check != 0 ? 1 : 0)) continue;
      RECT item{};
      if (!GetMenuItemRect(window, bar, UINT(i), &item)) continue;
      bringIntoDesktop(window, item);
      // Measured again: the window may have moved.
      if (!GetMenuItemRect(window, bar, UINT(i), &item)) continue;
      if (s_.screenClick) s_.screenClick(item.left + 5, item.top + 5);
      return kFoundTrue;
    }
    return std::nullopt;
  }

  // Moves the window (same size) so the item's left and top edges lie on
  // the desktop, at least 8 pixels inside its right and bottom edges.
  static void bringIntoDesktop(HWND window, const RECT& item) {
    const windows::ScreenRect desktop = windows::virtualDesktop();
    int32_t dx = 0, dy = 0;
    if (item.left < desktop.left) dx = int32_t(desktop.left) - item.left;
    if (item.left > int32_t(desktop.right) - 8) dx = int32_t(desktop.right) - 8 - item.left;
    if (item.top < desktop.top) dy = int32_t(desktop.top) - item.top;
    if (item.top > int32_t(desktop.bottom) - 8) dy = int32_t(desktop.bottom) - 8 - item.top;
    if (dx == 0 && dy == 0) return;
    RECT frame{};
    if (!GetWindowRect(window, &frame)) return;
    SetWindowPos(window, nullptr, frame.left + dx, frame.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
};

}  // namespace

std::optional<int64_t> apiItemSearch(const ItemSearch& search) { return Search(search).run(); }

}  // namespace vorn::builtins::controls
