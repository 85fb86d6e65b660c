// The control collector: the child windows of a window that are controls
// of the asked kinds, numbered top to bottom, then left to right. The item,
// listing, text and slider functions all find their controls here.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::controls {

// Parallel lists in control order: the handle and the upper-case class.
// Scroll-bar pseudo entries carry the class "WS_HSCROLL" or "WS_VSCROLL"
// and the handle of the window the scroll bar belongs to.
struct ControlList {
  std::vector<uintptr_t> handles;
  std::vector<Text> classes;
};

// Kind bits: the item kinds (ITM_BTN 1, ITM_LIST 2, ITM_TAB 8, ITM_TREEVIEW
// 16, ITM_LISTVIEW 32, ITM_TOOLBAR 64, ITM_EDIT 0x20000, ITM_STATIC 0x40000,
// ITM_STATUSBAR 0x80000), kAccessibilityContainers, kSliders, kEveryChild.
// kAccessibilityContainers | 0x4000 exactly (0xC000) also admits ActiveX
// controls among the containers.
constexpr uint32_t kButtons = 0x1, kLists = 0x2, kTabs = 0x8, kTreeViews = 0x10, kListViews = 0x20,
                   kToolbars = 0x40, kAccessibilityContainers = 0x8000, kEdits = 0x20000,
                   kStatics = 0x40000, kStatusBars = 0x80000, kSliders = 0x100000, kEveryChild = 0x200000;

ControlList collectControls(uintptr_t parent, uint32_t kinds, bool includeDisabled);
// The index-th (1-based) control, 0 when out of range.
uintptr_t collectControl(uintptr_t parent, uint32_t kinds, bool includeDisabled, int32_t index);

// What the collector reads of each window; the rules below are portable.
struct ChildFacts {
  uintptr_t handle = 0;
  uintptr_t parent = 0;        // the direct parent
  Text upperClass;             // base class, trimmed, upper case
  bool visible = false;        // the window and all its ancestors are shown
  bool visibleStyle = false;   // its own WS_VISIBLE
  bool enabled = false;
  bool horizontalScroll = false, verticalScroll = false;  // WS_HSCROLL, WS_VSCROLL
  bool hasChildren = false;
  bool onlyChild = false;      // the one child window of the collected parent
  bool underCursor = false;    // the window the mouse cursor is over
  int32_t frameLeft = 0, frameTop = 0;  // visible frame
};

struct ParentFacts {
  uintptr_t handle = 0;
  bool visible = false;
  bool horizontalScroll = false, verticalScroll = false;
  int32_t frameLeft = 0, frameTop = 0;
};

// The item kinds (and kSliders) a class name belongs to by name alone.
uint32_t classKinds(TextView upperClass);
// Children in enumeration order (parents before their children).
ControlList selectControls(const ParentFacts& parent, const std::vector<ChildFacts>& children, uint32_t kinds,
                           bool includeDisabled);

}  // namespace vorn::builtins::controls
