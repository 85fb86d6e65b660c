/*
 * Tests the child-control collector. classKinds maps an upper-case window class name to kind bits,
 * and selectControls filters a parent's ChildFacts by those bits, by visibility and by enablement,
 * then orders the controls it keeps by position. The Collector fixture builds children in a vector
 * under parent handle 1, with handles 100, 101 and so on in the order they are added, so every
 * expected handle list reads as insertion index plus 100. Scroll-bar pseudo entries, combo-box-ex
 * nesting and accessibility containers are checked on the same fixture; collectControls and
 * collectControl are called only with window 0.
 */
#include <gtest/gtest.h>
#include "builtins/controls/control_collector.h"

namespace vorn::builtins::controls {
namespace {

// Pairs a class name with the exact mask classKinds must return; 0 means the class belongs to no
// kind.
struct ClassCase {
  const char16_t* cls;
  uint32_t kinds;
};

TEST(ControlCollectorClasses, KindsFollowTheClassName) {
  // Names match whole, not by prefix or suffix: EDTBX and _WWG are edits, but XEDTBX and _WWGX are
  // not. COMBOLBOX and SYSHEADER32 have no kind, and MSCTLS_STATUSBAR32 carries two kinds at once.
  const ClassCase cases[] = {
      {u"BUTTON", kButtons},
      {u"TBITBTN", kButtons},
      {u"TCHECKBOX", kButtons},
      {u"T3STATEBOX", kButtons},
      {u"EDIT", kEdits},
      {u"RICHEDIT20W", kEdits},
      {u"SYSDATETIMEPICK32", kEdits},
      {u"HM32CLIENT", kEdits},
      {u"EDTBX", kEdits},
      {u"XEDTBX", 0},
      {u"_WWG", kEdits},
      {u"_WWGX", 0},
      {u"STATIC", kStatics},
      {u"MSOUNISTAT", kStatics},
      {u"MSCTLS_STATUSBAR32", kStatics | kStatusBars},
      {u"LISTBOX", kLists},
      {u"COMBOBOX", kLists},
      {u"COMBOBOXEX32", kLists},
      {u"COMBOLBOX", 0},
      {u"TCOLORBOX", kLists},
      {u"SYSTABCONTROL32", kTabs},
      {u"TPAGECONTROL", kTabs},
      {u"SYSTREEVIEW32", kTreeViews},
      {u"SYSLISTVIEW32", kListViews},
      {u"TOOLBARWINDOW32", kToolbars},
      {u"MSCTLS_TRACKBAR32", kSliders},
      {u"SCROLLBAR", kSliders},
      {u"SYSHEADER32", 0},
      {u"", 0},
  };
  // toUtf8 labels a failure with the class name that caused it.
  for (const ClassCase& c : cases) EXPECT_EQ(classKinds(c.cls), c.kinds) << toUtf8(c.cls);
}

// A parent at (100, 200) and children described by class and position.
class Collector : public ::testing::Test {
 protected:
  // The parent has handle 1, which every child from add names as its parent; tests change its
  // visibility and scroll flags by field name.
  ParentFacts parent{1, true, false, false, 100, 200};
  std::vector<ChildFacts> children;

  // Each child starts visible, visible by style and enabled, so a test only changes the one field
  // it is about. Use the returned reference before the next add, because push_back may reallocate
  // the vector and leave the reference dangling.
  ChildFacts& add(const char16_t* cls, int32_t left, int32_t top) {
    ChildFacts child;
    child.handle = 100 + children.size();
    child.parent = 1;
    child.upperClass = cls;
    child.visible = child.visibleStyle = child.enabled = true;
    child.frameLeft = left;
    child.frameTop = top;
    children.push_back(child);
    return children.back();
  }
  // includeDisabled defaults to false, so disabled children are dropped unless a test asks for
  // them.
  ControlList select(uint32_t kinds, bool includeDisabled = false) {
    return selectControls(parent, children, kinds, includeDisabled);
  }
};

// Rows come first: top 49 comes before top 50 even at left 9999. Within top 50, left 200 comes
// before left 300, and two children at the same place keep their insertion order. That gives 104,
// 102, 103, 100, and then 101 at top 90.
TEST_F(Collector, NumbersTopToBottomThenLeftToRightKeepingEqualPlaces) {
  add(u"BUTTON", 300, 50);   // 100
  add(u"BUTTON", 10, 90);    // 101
  add(u"BUTTON", 200, 50);   // 102
  add(u"BUTTON", 200, 50);   // 103: same place as 102, stays after it
  add(u"BUTTON", 9999, 49);  // 104: a row above, however far right
  const ControlList list = select(kButtons);
  EXPECT_EQ(list.handles, (std::vector<uintptr_t>{104, 102, 103, 100, 101}));
  // classes runs parallel to handles, with one entry per control returned.
  EXPECT_EQ(list.classes, std::vector<Text>(5, u"BUTTON"));
}

// Hidden 100 is never returned. Disabled 101 is returned with includeDisabled, with kEveryChild,
// or when 0x4000000, 0x8000000 or kAccessibilityContainers is added to kButtons. The browser child
// 103 is returned by kEveryChild and kAccessibilityContainers even though it is hidden and
// disabled.
TEST_F(Collector, HiddenAndDisabledControls) {
  add(u"BUTTON", 0, 0).visible = false;     // 100: hidden
  add(u"BUTTON", 0, 10).enabled = false;    // 101: disabled
  add(u"BUTTON", 0, 20);                    // 102
  ChildFacts& browser = add(u"INTERNET EXPLORER_SERVER", 0, 30);  // 103: always kept
  browser.visible = browser.visibleStyle = browser.enabled = false;
  struct Case {
    uint32_t kinds;
    bool includeDisabled;
    std::vector<uintptr_t> handles;
  };
  const Case cases[] = {
      {kButtons, false, {102}},
      {kButtons, true, {101, 102}},
      {kEveryChild, false, {101, 102, 103}},
      {kButtons | 0x4000000, false, {101, 102}},
      {kButtons | 0x8000000, false, {101, 102}},
      {kButtons | kAccessibilityContainers, false, {101, 102, 103}},
  };
  // std::hex prints the failing mask in the form the table uses.
  for (const Case& c : cases)
    EXPECT_EQ(select(c.kinds, c.includeDisabled).handles, c.handles) << std::hex << c.kinds;
}

// Under a visible parent, the child's visible flag alone decides. Once the parent is invisible,
// the same child is taken as long as visibleStyle stays true.
TEST_F(Collector, ShownStyleCountsOnlyUnderAnInvisibleParent) {
  ChildFacts& child = add(u"BUTTON", 0, 0);
  child.visible = false;  // IsWindowVisible is false under a hidden parent
  EXPECT_TRUE(select(kButtons).handles.empty());
  parent.visible = false;
  EXPECT_EQ(select(kButtons).handles, std::vector<uintptr_t>{100});
  child.visibleStyle = false;
  EXPECT_TRUE(select(kButtons).handles.empty());
}

// COMBOBOX 101 lives inside COMBOBOXEX32 100, so only 100 stands for the pair under kLists. The
// EDIT 102 inside 101 still counts as an edit, between 100 and 103 by position.
TEST_F(Collector, ComboBoxInsideComboBoxExIsOneControl) {
  add(u"COMBOBOXEX32", 0, 0);                // 100
  add(u"COMBOBOX", 0, 0).parent = 100;       // 101: its inner combo box
  add(u"EDIT", 0, 0).parent = 101;           // 102
  add(u"COMBOBOX", 0, 40);                   // 103: an ordinary one
  EXPECT_EQ(select(kLists).handles, (std::vector<uintptr_t>{100, 103}));
  EXPECT_EQ(select(kLists | kEdits).handles, (std::vector<uintptr_t>{100, 102, 103}));
  // A disabled combo-box-ex is not taken, so its inner box stands for it.
  children[0].enabled = false;
  EXPECT_EQ(select(kLists).handles, (std::vector<uintptr_t>{101, 103}));
}

// With kSliders, the slider controls come first in position order: 102 at top 400, then 101 at top
// 500. Pseudo entries follow for each scrolling window, vertical before horizontal: listbox 103 at
// top 100, then edit 100, then the parent 1 last. The SCROLLBAR child adds none, despite its
// verticalScroll flag.
TEST_F(Collector, ScrollBarsComeAfterEveryControl) {
  parent.horizontalScroll = parent.verticalScroll = true;
  ChildFacts& memo = add(u"EDIT", 50, 300);   // 100
  memo.horizontalScroll = memo.verticalScroll = true;
  add(u"MSCTLS_TRACKBAR32", 10, 500);         // 101
  add(u"SCROLLBAR", 20, 400).verticalScroll = true;  // 102: a scroll bar control adds no pseudo entry
  add(u"LISTBOX", 0, 100).verticalScroll = true;     // 103
  const ControlList list = select(kSliders);
  EXPECT_EQ(list.handles, (std::vector<uintptr_t>{102, 101, 103, 100, 100, 1, 1}));
  EXPECT_EQ(list.classes, (std::vector<Text>{u"SCROLLBAR", u"MSCTLS_TRACKBAR32", u"WS_VSCROLL", u"WS_VSCROLL",
                                             u"WS_HSCROLL", u"WS_VSCROLL", u"WS_HSCROLL"}));
  // Without sliders asked, no pseudo entries.
  EXPECT_EQ(select(kEdits).handles, std::vector<uintptr_t>{100});
}

// Under kAccessibilityContainers, SHELLDLL_DEFVIEW, SYSTABCONTROL32 and MOZILLAWINDOWCLASS
// children are taken, along with a childless child, an only child and a child under the cursor.
// FRAME has children but neither flag, so it is left out.
TEST_F(Collector, AccessibilityContainers) {
  add(u"SHELLDLL_DEFVIEW", 0, 0).hasChildren = true;         // 100
  add(u"FRAME", 0, 10).hasChildren = true;                   // 101: not a container
  add(u"LEAF", 0, 20);                                       // 102: no children
  ChildFacts& only = add(u"HOST", 0, 30);                    // 103
  only.hasChildren = only.onlyChild = true;
  ChildFacts& hovered = add(u"PANE", 0, 40);                 // 104
  hovered.hasChildren = hovered.underCursor = true;
  add(u"SYSTABCONTROL32", 0, 50).hasChildren = true;         // 105
  add(u"ATL:ACTIVEX_HOST", 0, 60);                           // 106
  add(u"MOZILLAWINDOWCLASS", 0, 70).hasChildren = true;      // 107
  EXPECT_EQ(select(kAccessibilityContainers).handles, (std::vector<uintptr_t>{100, 102, 103, 104, 105, 107}));
  EXPECT_EQ(select(0xC000).handles, (std::vector<uintptr_t>{100, 102, 103, 104, 105, 106, 107}));
  // ActiveX is admitted only by exactly 0xC000.
  EXPECT_EQ(select(0xC000 | kButtons).handles, (std::vector<uintptr_t>{100, 102, 103, 104, 105, 107}));
}

// Kind bits combine by OR. A status bar answers to both kStatusBars and kStatics, while
// SYSHEADER32 answers only to kEveryChild.
TEST_F(Collector, KindsCombine) {
  add(u"BUTTON", 0, 0);                 // 100
  add(u"EDIT", 0, 10);                  // 101
  add(u"MSCTLS_STATUSBAR32", 0, 20);    // 102
  add(u"SYSHEADER32", 0, 30);           // 103
  EXPECT_EQ(select(kButtons | kEdits).handles, (std::vector<uintptr_t>{100, 101}));
  EXPECT_EQ(select(kStatusBars).handles, std::vector<uintptr_t>{102});
  EXPECT_EQ(select(kStatics).handles, std::vector<uintptr_t>{102});
  EXPECT_EQ(select(kEveryChild).handles, (std::vector<uintptr_t>{100, 101, 102, 103}));
  EXPECT_TRUE(select(0x4 | 0x80 | 0x4000).handles.empty());  // menus, links and options name no class
}

// Window 0 gives an empty list from collectControls and 0 from collectControl, whether the last
// argument is 1 or 0.
TEST(ControlCollectorHost, NoWindowHasControls) {
  EXPECT_TRUE(collectControls(0, kEveryChild, true).handles.empty());
  EXPECT_EQ(collectControl(0, kEveryChild, true, 1), 0u);
  EXPECT_EQ(collectControl(0, kEveryChild, true, 0), 0u);
}

}  // namespace
}  // namespace vorn::builtins::controls
