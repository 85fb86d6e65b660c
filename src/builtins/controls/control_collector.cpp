/*
 * Picks the child windows that count as controls of the asked kinds and numbers them by screen
 * position. classKinds turns an upper-case class name into kind bits by substring. selectControls
 * filters the gathered ChildFacts by visibility, enabled state and those bits, adds scroll-bar
 * pseudo entries when sliders are asked for, then stable-sorts everything by a row-then-column key
 * into the parallel ControlList. collectControl takes one 1-based entry of the list that
 * collectControls builds.
 */
#include "builtins/controls/control_collector.h"
#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace vorn::builtins::controls {

namespace {

// A plain substring test, so a part matches anywhere in the class: "COMBOBOXEX" also contains
// "COMBOBOX".
bool has(TextView text, TextView part) { return text.find(part) != TextView::npos; }

bool hasAny(TextView text, std::initializer_list<TextView> parts) {
  for (TextView part : parts)
    if (has(text, part)) return true;
  return false;
}

// Options that ask for controls whatever their enabled state.
constexpr uint32_t kEnabledStateIgnored = kAccessibilityContainers | kEveryChild | 0x4000000 | 0x8000000;
// Only this exact value admits ActiveX classes; any other kinds value that merely includes the
// container bit still leaves them out.
constexpr uint32_t kActiveXContainers = kAccessibilityContainers | 0x4000;

constexpr TextView kBrowserServer = u"INTERNET EXPLORER_SERVER";

// A candidate has no children of its own, is the parent's only child, lies under the cursor, or
// has one of the listed host classes; an ActiveX class then passes only under kActiveXContainers.
bool isAccessibilityContainer(const ChildFacts& child, uint32_t kinds) {
  const TextView cls = child.upperClass;
  const bool container = !child.hasChildren || child.onlyChild || child.underCursor ||
                         hasAny(cls, {u"SHELLDLL_DEFVIEW", u"TABCONTROL", u"PAGECONTROL", u"WMPAPPHOST",
                                      kBrowserServer, u"MOZILLAWINDOWCLASS"});
  return container && (kinds == kActiveXContainers || !has(cls, u"ACTIVEX"));
}

// Sort keys: rows of 10000 pixels; scroll bars after every control, the
// parent's own after the children's.
constexpr int64_t kChildScrollOffset = 100000000, kParentScrollOffset = 200000000;

// Rows of 10000: left 30, top 2 gives 20030 and sorts before left 5, top 3 at 30005.
int64_t positionKey(int32_t left, int32_t top) { return int64_t{top} * 10000 + left; }

struct Entry {
  uintptr_t handle;
  Text upperClass;
  int64_t key;
};

// For one window the vertical bar is pushed first and the horizontal one gets key + 1, so
// WS_VSCROLL always sorts ahead of WS_HSCROLL.
void addScrollBars(std::vector<Entry>& entries, uintptr_t handle, bool horizontal, bool vertical, int64_t key) {
  if (vertical) entries.push_back({handle, u"WS_VSCROLL", key});
  if (horizontal) entries.push_back({handle, u"WS_HSCROLL", key + 1});
}

}  // namespace

// The bits are OR-ed, so a class can fall under several kinds: "STATUSBAR" contains "STATUS" and
// gets both kStatics and kStatusBars.
uint32_t classKinds(TextView cls) {
  uint32_t kinds = 0;
  if (hasAny(cls, {u"EDIT", u"DATETIMEPICK", u"HM32CLIENT"}) || cls == u"EDTBX" ||
      (cls.size() == 4 && cls.substr(0, 3) == u"_WW"))
    kinds |= kEdits;
  if (hasAny(cls, {u"STATIC", u"STATUS", u"MSOUNISTAT"})) kinds |= kStatics;
  if (has(cls, u"STATUSBAR")) kinds |= kStatusBars;
  if (hasAny(cls, {u"BUTTON", u"BTN", u"CHECKBOX", u"3STATE"})) kinds |= kButtons;
  if (hasAny(cls, {u"COMBOBOX", u"COLORBOX", u"LISTBOX"})) kinds |= kLists;
  if (hasAny(cls, {u"TABCONTROL", u"PAGECONTROL"})) kinds |= kTabs;
  if (has(cls, u"TREEVIEW")) kinds |= kTreeViews;
  if (has(cls, u"LISTVIEW")) kinds |= kListViews;
  if (hasAny(cls, {u"TRACKBAR", u"SCROLL"})) kinds |= kSliders;
  if (has(cls, u"TOOLBAR")) kinds |= kToolbars;
  return kinds;
}

ControlList selectControls(const ParentFacts& parent, const std::vector<ChildFacts>& children, uint32_t kinds,
                           bool includeDisabled) {
  // Disabled children are dropped only when the caller did not ask for them and no bit of
  // kEnabledStateIgnored is set.
  const bool enabledOnly = !includeDisabled && (kinds & kEnabledStateIgnored) == 0;
  std::vector<Entry> entries;
  // Combo-box-ex controls taken so far: their inner combo box is the same
  // control and is not counted twice.
  std::unordered_set<uintptr_t> comboBoxExes;
  for (const ChildFacts& child : children) {
    const TextView cls = child.upperClass;
    const bool browser = has(cls, kBrowserServer);
    // A child counts as shown when it and its ancestors are visible, or when the parent itself is
    // hidden and the child has its own visible style; browser-server windows skip both checks.
    const bool shown = child.visible || (!parent.visible && child.visibleStyle);
    if (!browser && (!shown || (enabledOnly && !child.enabled))) continue;

    const uint32_t byName = classKinds(cls);
    uint32_t matched = byName & kinds;
    // The inner combo box of a combo-box-ex already taken loses its list bit. This relies on the
    // parent being enumerated before the child.
    if ((matched & kLists) && comboBoxExes.count(child.parent) && has(cls, u"COMBOBOX")) matched &= ~kLists;
    if ((kinds & kAccessibilityContainers) && isAccessibilityContainer(child, kinds)) matched |= kAccessibilityContainers;
    // kEveryChild admits every shown child, whatever its class.
    if (kinds & kEveryChild) matched |= kEveryChild;

    const int64_t key = positionKey(child.frameLeft, child.frameTop);
    if (matched) {
      entries.push_back({child.handle, Text(cls), key});
      if ((matched & kLists) && has(cls, u"COMBOBOXEX")) comboBoxExes.insert(child.handle);
    }
    // A child whose class is itself a slider gets no pseudo entries. The offset places each
    // child's scroll bars after every real control.
    if ((kinds & kSliders) && !(byName & kSliders))
      addScrollBars(entries, child.handle, child.horizontalScroll, child.verticalScroll, key + kChildScrollOffset);
  }
  // The parent's own bars get the larger offset, so they come after all the children's bars.
  if (kinds & kSliders)
    addScrollBars(entries, parent.handle, parent.horizontalScroll, parent.verticalScroll,
                  positionKey(parent.frameLeft, parent.frameTop) + kParentScrollOffset);

  // Equal keys keep the enumeration order, so numbering is repeatable.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  ControlList list;
  list.handles.reserve(entries.size());
  list.classes.reserve(entries.size());
  for (Entry& entry : entries) {
    list.handles.push_back(entry.handle);
    list.classes.push_back(std::move(entry.upperClass));
  }
  return list;
}

uintptr_t collectControl(uintptr_t parent, uint32_t kinds, bool includeDisabled, int32_t index) {
  // Indices below 1 return 0 before anything is collected; index 3 reads handles[2].
  if (index < 1) return 0;
  const ControlList list = collectControls(parent, kinds, includeDisabled);
  return static_cast<size_t>(index) <= list.handles.size() ? list.handles[index - 1] : 0;
}

}  // namespace vorn::builtins::controls
