/*
 * Tests the rules for reading and setting control text, each written as a pure function or driven
 * by callbacks so that fakes answer instead of window messages. FakeColumns serves width and
 * header reads to listViewColumnCount, FakeMenus implements MenuSource for the menu walk, and
 * FakeSlider moves by a fixed stride and clamps at its ends for correctSlider and stepScrollBar.
 * The remaining tests run tables through the range, column, toolbar, send-way, text and
 * slider-item helpers.
 */
#include <gtest/gtest.h>
#include <map>
#include "builtins/controls/control_text_rules.h"

namespace vorn::builtins::controls {
namespace {

// Order 0 or a positive n names the single control n, with 0 read as 1; any negative order names
// controls 1 through 99.
TEST(ControlTextRules, ListedControls) {
  struct Case {
    int64_t order, first, last;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {3, 3, 3}, {-1, 1, 99}, {-1000000000, 1, 99}, {1000000000, 1000000000, 1000000000}};
  for (const Case& c : cases) {
    const ControlRange range = listedControls(c.order);
    EXPECT_EQ(range.first, c.first) << c.order;
    EXPECT_EQ(range.last, c.last) << c.order;
  }
}

// A list view as its column messages see it: widths and headers by column;
// a column that does not exist keeps whatever text was read before, as
// the control leaves the buffer alone then.
struct FakeColumns {
  // Width by column index; a column without an entry reads as width 0.
  std::map<int32_t, int32_t> widths;
  // Header by column index; a column without an entry returns leftOver.
  std::map<int32_t, Text> headers;
  // What a header read returns for a column that does not exist; nullopt makes that read fail, and
  // the default is empty text.
  std::optional<Text> leftOver = u"";
  // Feeds listViewColumnCount two lambdas, one for the width and one for the header of column c,
  // both answered from the maps.
  int32_t count() const {
    return listViewColumnCount(
        [this](int32_t c) {
          auto it = widths.find(c);
          return it == widths.end() ? 0 : it->second;
        },
        [this](int32_t c) -> std::optional<Text> {
          auto it = headers.find(c);
          if (it == headers.end()) return leftOver;
          return it->second;
        });
  }
};

// In the hidden case the widths 80, 0, 40, 0 give 3: the last column has zero width and is not
// counted, but column 1's zero width does not stop the count. In the wide case, column 255 alone
// counts 256, so the lower columns need not answer at all.
TEST(ControlTextRules, ListViewColumnCount) {
  FakeColumns two{{{0, 80}, {1, 60}}, {{0, u"Name"}, {1, u"Value"}}};
  EXPECT_EQ(two.count(), 2);
  // A zero-width last column does not count; one in the middle does not stop the count.
  FakeColumns hidden{{{0, 80}, {1, 0}, {2, 40}, {3, 0}}, {{0, u"A"}, {1, u"B"}, {2, u"C"}, {3, u"D"}}};
  EXPECT_EQ(hidden.count(), 3);
  // The highest column's header equals the text read for a missing one.
  FakeColumns stale{{{0, 80}, {1, 60}}, {{0, u"Name"}, {1, u"Stale"}}, Text(u"Stale")};
  EXPECT_EQ(stale.count(), 1);
  FakeColumns none;
  EXPECT_EQ(none.count(), 0);
  FakeColumns wide{{{255, 10}}, {{255, u"Last"}}};
  EXPECT_EQ(wide.count(), 256);
  // A header that cannot be read counts as none.
  FakeColumns unreadable{{{0, 80}, {1, 60}}, {{0, u"Name"}}, std::nullopt};
  EXPECT_EQ(unreadable.count(), 1);
}

// Argument 0 or 1 reads the cells of column 0, and n reads column n-1 while n is within the count.
// Any negative argument reads headers, even when there are no columns. A column past the end gives
// Nothing, but 0 on a view without columns still reads cells.
TEST(ControlTextRules, ColumnChoice) {
  struct Case {
    int64_t argument;
    int32_t columns;
    ColumnChoice::Kind kind;
    int32_t column;
  } cases[] = {
      {0, 2, ColumnChoice::Cells, 0},   {1, 2, ColumnChoice::Cells, 0},   {2, 2, ColumnChoice::Cells, 1},
      {3, 2, ColumnChoice::Nothing, 0}, {-1, 2, ColumnChoice::Headers, 0}, {-5, 0, ColumnChoice::Headers, 0},
      {0, 0, ColumnChoice::Cells, 0},   {1, 0, ColumnChoice::Nothing, 0}, {1000000000, 3, ColumnChoice::Nothing, 0},
  };
  for (const Case& c : cases) {
    const ColumnChoice choice = columnChoice(c.argument, c.columns);
    EXPECT_EQ(choice.kind, c.kind) << c.argument << " of " << c.columns;
    // column is only meaningful for Cells, so other kinds skip the check.
    if (c.kind == ColumnChoice::Cells) EXPECT_EQ(choice.column, c.column) << c.argument;
  }
}

TEST(ControlTextRules, ToolbarButtons) {
  // The state bits the cases combine.
  constexpr uint8_t enabled = 0x04, hidden = 0x08, checked = 0x01;
  struct Case {
    uint8_t state;
    bool includeDisabled, tray, listed;
  } cases[] = {
      {enabled, false, false, true},           {0, false, false, false},
      {0, true, false, true},                  {enabled | hidden, true, false, false},
      {enabled | hidden, false, true, true},   {enabled | checked, false, false, true},
      {hidden, false, true, false},
  };
  // A button is listed when it is enabled or includeDisabled is set; a hidden one is listed only
  // with tray and only if enabled. The checked bit changes nothing.
  for (const Case& c : cases)
    EXPECT_EQ(listsToolbarButton(c.state, c.includeDisabled, c.tray), c.listed)
        << int(c.state) << " " << c.includeDisabled << " " << c.tray;
}

TEST(ControlTextRules, PathsAndEntries) {
  // joinPath trims each part and joins the parts with backslashes, joinEntries joins with tabs,
  // and empty lists give empty text.
  EXPECT_EQ(joinPath({u"Root", u" Child 2 ", u"Grandchild"}), u"Root\\Child 2\\Grandchild");
  EXPECT_EQ(joinPath({u"Root"}), u"Root");
  EXPECT_EQ(joinPath({}), u"");
  EXPECT_EQ(joinEntries({u"Red", u"Blue"}), u"Red\tBlue");
  EXPECT_EQ(joinEntries({u"Only"}), u"Only");
  EXPECT_EQ(joinEntries({}), u"");
}

// A menu tree the walk reads like a real one.
class FakeMenus : public MenuSource {
 public:
  // submenu 0 marks a plain item; grayed marks an item the enabled-only walk must skip.
  struct Item {
    const char16_t* caption;
    uintptr_t submenu;
    bool grayed;
  };
  // Menus keyed by handle; opened records each sub-menu in the order the walk announced it.
  std::map<uintptr_t, std::vector<Item>> menus;
  std::vector<uintptr_t> opened;
  // An unknown handle answers -1, which is how the walk learns a menu cannot be read.
  int32_t count(uintptr_t menu) override {
    auto it = menus.find(menu);
    return it == menus.end() ? -1 : static_cast<int32_t>(it->second.size());
  }
  // at() throws on an index outside the menu, so any read beyond count fails the test.
  std::optional<MenuItemFacts> item(uintptr_t menu, int32_t index) override {
    const Item& item = menus.at(menu).at(index);
    return MenuItemFacts{item.caption, item.submenu, item.grayed};
  }
  // Logs only the sub-menu handle; the index argument is ignored.
  void opening(uintptr_t submenu, int32_t) override { opened.push_back(submenu); }
};

// Menu 1 holds File, Settings and an empty caption. File has a blank separator between Open and
// Close, and Settings holds a grayed item and More, which leads on to menu 4.
FakeMenus targetMenus() {
  FakeMenus menus;
  menus.menus[1] = {{u"&File", 2, false}, {u"&Settings", 3, false}, {u"", 0, false}};
  menus.menus[2] = {{u"&New\tCtrl+N", 0, false}, {u"&Open...", 0, false}, {u"", 0, false}, {u"&Close", 0, false}};
  menus.menus[3] = {{u"&Checked item", 0, false}, {u"&Grayed item", 0, true}, {u"&More", 4, false}};
  menus.menus[4] = {{u"&Inner item", 0, false}};
  return menus;
}

// Only leaf items become paths, built from normalised captions joined by backslashes; File,
// Settings, More and the empty captions never appear on their own. With the third argument true
// the grayed item is left out. listMenuCaptions returns only the top-level captions, and menu 99
// yields nothing.
TEST(ControlTextRules, MenuPaths) {
  FakeMenus menus = targetMenus();
  std::vector<Text> all;
  listMenuPaths(menus, 1, false, all);
  EXPECT_EQ(all, (std::vector<Text>{u"File\\New", u"File\\Open", u"File\\Close", u"Settings\\Checked item",
                                    u"Settings\\Grayed item", u"Settings\\More\\Inner item"}));
  EXPECT_EQ(menus.opened, (std::vector<uintptr_t>{2, 3, 4}));  // each sub-menu told before it is read
  std::vector<Text> enabled;
  listMenuPaths(menus, 1, true, enabled);
  EXPECT_EQ(enabled, (std::vector<Text>{u"File\\New", u"File\\Open", u"File\\Close", u"Settings\\Checked item",
                                        u"Settings\\More\\Inner item"}));
  std::vector<Text> top;
  listMenuCaptions(menus, 1, false, top);
  EXPECT_EQ(top, (std::vector<Text>{u"File", u"Settings"}));
  std::vector<Text> unreadable;
  listMenuPaths(menus, 99, false, unreadable);
  EXPECT_TRUE(unreadable.empty());
}

// Menu 1 is its own sub-menu, so only the depth limit ends the walk. Recursing through Loop before
// Leaf at each level gives one Leaf path per level: the first has 31 Loop parts before Leaf, and
// the last is the top-level Leaf.
TEST(ControlTextRules, MenuHoldingItselfEnds) {
  FakeMenus menus;
  menus.menus[1] = {{u"Loop", 1, false}, {u"Leaf", 0, false}};
  std::vector<Text> out;
  listMenuPaths(menus, 1, false, out);
  ASSERT_EQ(out.size(), size_t(kDeepestMenu));
  EXPECT_EQ(out.front(), u"Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\"
                         u"Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\Loop\\"
                         u"Loop\\Leaf");
  EXPECT_EQ(out.back(), u"Leaf");
}

// Mode 0 appends, 1 replaces and 2 types. Order 0 turns appending into typing, a picker types
// whatever the mode, and the unknown mode 7 appends.
TEST(ControlTextRules, SendWays) {
  struct Case {
    int64_t mode, order;
    bool picker;
    SendWay way;
  } cases[] = {
      {0, 1, false, SendWay::Append}, {1, 1, false, SendWay::Replace}, {2, 1, false, SendWay::Typed},
      {0, 0, false, SendWay::Typed},  {1, 0, false, SendWay::Replace}, {2, 0, false, SendWay::Typed},
      {1, 1, true, SendWay::Typed},   {0, -2, false, SendWay::Append}, {7, 1, false, SendWay::Append},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sendWay(c.mode, c.order, c.picker), c.way) << c.mode << " " << c.order << " " << c.picker;
}

// typedText turns each CR LF into a single CR and leaves a lone CR or LF alone. dateTimeText turns
// each of the year, month and day characters into a slash.
TEST(ControlTextRules, TypedTexts) {
  EXPECT_EQ(typedText(u"a\r\nb\rc\nd"), u"a\rb\rc\nd");
  EXPECT_EQ(typedText(u"\r\n\r\n"), u"\r\r");
  EXPECT_EQ(typedText(u"end\r"), u"end\r");
  EXPECT_EQ(dateTimeText(u"2021年3月4日"), u"2021/3/4/");
  EXPECT_EQ(dateTimeText(u"2021/03/04"), u"2021/03/04");
}

TEST(ControlTextRules, SliderItems) {
  SliderFacts facts;
  // The comma operator sets every field in one statement.
  facts.position = 42, facts.minimum = -5, facts.maximum = 100, facts.page = 10, facts.vertical = true;
  facts.left = 10, facts.top = 314, facts.right = 300, facts.bottom = 346;
  const int64_t expected[] = {42, -5, 100, 10, 1, 10, 314, 300, 346};
  // Items 0 to 8 read position, minimum, maximum, page, the vertical flag as 1, and then the four
  // frame edges. Items 9 and -1 give kErrorValue.
  for (int64_t item = 0; item < 9; ++item) EXPECT_EQ(sliderItem(facts, item), expected[item]) << item;
  EXPECT_EQ(sliderItem(facts, 9), kErrorValue);
  EXPECT_EQ(sliderItem(facts, -1), kErrorValue);
  facts.vertical = false;
  // kSliderBar follows the vertical flag, so clearing that flag reads 0.
  EXPECT_EQ(sliderItem(facts, kSliderBar), 0);
}

// A slider that moves `stride` per key and stops at its ends.
struct FakeSlider {
  int32_t position, minimum, maximum, stride;
  std::vector<bool> keys;
  std::optional<int32_t> read() { return position; }
  // The position is clamped to the range, so a key pressed at an end leaves it where it is.
  void press(bool larger) {
    keys.push_back(larger);
    position = std::clamp(position + (larger ? stride : -stride), minimum, maximum);
  }
};

// The key budget is the starting distance. Start 48 with stride 5 moves to 53, then back to 48,
// and stops after its 2 keys. A slider that never moves spends exactly the distance, and a target
// beyond the end still spends 900 keys while the slider stays at 100.
TEST(ControlTextRules, SliderCorrection) {
  struct Case {
    int32_t start, stride;
    int64_t target;
    int32_t end;
    int64_t keys;
  } cases[] = {
      {47, 1, 50, 50, 3},    // three short: three keys toward larger values
      {53, 1, 50, 50, 3},    // three over: three toward smaller
      {50, 1, 50, 50, 0},    // already there
      {40, 5, 50, 50, 2},    // big steps reach it sooner
      {48, 5, 50, 48, 2},    // overshoots and comes back: the budget of 2 ends it
      {0, 0, 50, 0, 50},     // a slider that never moves: one key per unit, then it stops
      {100, 1, 1000, 100, 900},  // a target beyond the end: bounded by the difference
  };
  for (const Case& c : cases) {
    FakeSlider slider{c.start, 0, 100, c.stride, {}};
    const int64_t pressed = correctSlider(
        c.target, [&] { return slider.read(); }, [&](bool larger) { slider.press(larger); });
    EXPECT_EQ(pressed, c.keys) << c.start << " to " << c.target;
    EXPECT_EQ(slider.position, c.end) << c.start << " to " << c.target;
  }
  FakeSlider over{48, 0, 100, 5, {}};
  correctSlider(50, [&] { return over.read(); }, [&](bool larger) { over.press(larger); });
  // One key toward larger values, then one back toward smaller.
  EXPECT_EQ(over.keys, (std::vector<bool>{true, false}));
  // A slider that cannot be read is left alone.
  int presses = 0;
  EXPECT_EQ(correctSlider(5, [] { return std::optional<int32_t>(); }, [&](bool) { ++presses; }), 0);
  EXPECT_EQ(presses, 0);
}

// The target is clamped into the range first. A bar that never moves gets range plus one steps,
// which is 101 for 0 to 100. A minimum above the maximum means no steps at all.
TEST(ControlTextRules, WindowScrollSteps) {
  struct Case {
    int32_t start, minimum, maximum, stride;
    int64_t target;
    int32_t end;
    int64_t steps;
  } cases[] = {
      {0, 0, 100, 1, 30, 30, 30},
      {30, 0, 100, 1, 10, 10, 20},
      {0, 0, 100, 1, 1000000000, 100, 100},    // clamped to the maximum
      {50, 0, 100, 1, -1000000000, 0, 50},     // clamped to the minimum
      {0, 0, 100, 0, 40, 0, 101},              // never moves: range + 1 steps, then it stops
      {5, 10, 5, 1, 7, 5, 0},                  // no range at all
  };
  for (const Case& c : cases) {
    FakeSlider bar{c.start, c.minimum, c.maximum, c.stride, {}};
    const int64_t steps = stepScrollBar(
        c.target, c.minimum, c.maximum, [&] { return bar.read(); }, [&](bool larger) { bar.press(larger); });
    EXPECT_EQ(steps, c.steps) << c.start << " to " << c.target;
    EXPECT_EQ(bar.position, c.end) << c.start << " to " << c.target;
  }
}

TEST(ControlTextRules, ComparableClass) {
  // Surrounding blanks are trimmed and letters upper-cased.
  EXPECT_EQ(comparableClass(u"  msctls_trackbar32 "), u"MSCTLS_TRACKBAR32");
  EXPECT_EQ(comparableClass(u"Edit"), u"EDIT");
}

}  // namespace
}  // namespace vorn::builtins::controls
