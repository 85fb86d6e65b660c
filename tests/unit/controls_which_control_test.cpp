/*
 * Tests how a control search is planned. normalizeItemKind fills in default kinds when only option
 * bits are given, and prefersUia and isWinFormsThread judge a window by its class names.
 * searchControl then tries the API, UIA and MSAA searches in an order and subset set by the kind
 * bits, the window's UIA preference and the count of item controls. FakeWindow builds enabled or
 * disabled children and supplies that count lazily through WindowSearchFacts, and runOrder records
 * each search tried as a letter.
 */
#include <gtest/gtest.h>
#include <string>
#include "builtins/controls/which_control.h"

namespace vorn::builtins::controls {
namespace {

// Zero or option bits alone gain 0x80FF, so 0x100 becomes 0x81FF, while CLK_API or CLK_UIA alone
// gains only 0xFF. Any kind that already has a kind bit, CLK_ACC alone, or CLK_API with an option
// is returned unchanged.
TEST(ItemKindNormalisation, OptionBitsAloneMeanEveryKind) {
  struct Case {
    uint32_t given, expected;
  };
  const Case cases[] = {
      {0, 0x80FF},
      {0x100, 0x81FF},            // CLK_SHORT alone
      {0x200 | 0x400, 0x86FF},    // CLK_BACK | CLK_MUSMOVE
      {0x3F00, 0xBFFF},           // every option of that range
      {0x4000 | 0x1, 0x4001},     // CLK_OFTHIS with a kind stays
      {0x8000, 0x8000},           // CLK_ACC alone is outside the option range
      {0x20000000, 0x200000FF},   // CLK_API alone
      {0x40000000, 0x400000FF},   // CLK_UIA alone
      {0x20000000 | 0x200, 0x20000200},  // CLK_API with an option: left as given
      {0x1, 0x1},
      {0x8000031, 0x8000031},     // a check kind
      {0x100000, 0x100000},       // sliders
  };
  for (const Case& c : cases) EXPECT_EQ(normalizeItemKind(c.given), c.expected) << std::hex << c.given;
}

// The HWNDWRAPPER[WPFAPPLICATION.EXE and CHROME_WIDGETWIN forms are matched at the start of the
// name, and the other classes only whole, so a trailing X or leading text breaks the match.
TEST(UiaPreferredWindows, ClassesByPrefixOrWhole) {
  struct Case {
    const char16_t* cls;
    bool prefers;
  };
  const Case cases[] = {
      {u"HWNDWRAPPER[WPFAPPLICATION.EXE;;1234]", true},
      {u"CHROME_WIDGETWIN_1", true},
      {u"MOZILLAWINDOWCLASS", true},
      {u"MOZILLADIALOGCLASS", true},
      {u"APPLICATIONFRAMEWINDOW", true},
      {u"APPLICATIONFRAMEWINDOWX", false},
      {u"IEFRAME", true},
      {u"XIEFRAME", false},
      {u"HWNDWRAPPER[OTHER", false},
      {u"MYCHROME_WIDGETWIN", false},
      {u"#32770", false},
      {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(prefersUia(c.cls), c.prefers) << toUtf8(c.cls);
}

// A thread qualifies when any of its class names contains .NET-BROADCASTEVENTWINDOW anywhere in
// the name. A shorter .NET-BROADCAST, or no names at all, does not qualify.
TEST(WinFormsDetection, ABroadcastWindowOnTheThread) {
  EXPECT_TRUE(isWinFormsThread({u"WINDOWSFORMS10.WINDOW.8.APP.0.2BF8098_R6_AD1",
                                u".NET-BROADCASTEVENTWINDOW.4.0.0.0.2BF8098.0"}));
  EXPECT_TRUE(isWinFormsThread({u"X.NET-BROADCASTEVENTWINDOW"}));
  EXPECT_FALSE(isWinFormsThread({u"#32770", u"BUTTON"}));
  EXPECT_FALSE(isWinFormsThread({u".NET-BROADCAST"}));
  EXPECT_FALSE(isWinFormsThread({}));
}

// A window described by its child controls: the count of buttons, lists,
// tabs, trees and list views comes from the collector over fake facts.
struct FakeWindow {
  bool prefersUia = false;
  std::vector<ChildFacts> children;
  int32_t counted = 0;  // how often the count was asked

  // Handles run from 100 in the order added, each child 10 units below the one before. The enabled
  // argument lets a test add disabled buttons that must not count.
  void add(const char16_t* cls, int32_t count, bool enabled = true) {
    for (int32_t i = 0; i < count; ++i) {
      ChildFacts child;
      child.handle = 100 + children.size();
      child.parent = 1;
      child.upperClass = cls;
      child.visible = child.visibleStyle = true;
      child.enabled = enabled;
      child.frameTop = int32_t(children.size()) * 10;
      children.push_back(child);
    }
  }
  // itemControls runs the collector with kThresholdKinds and without disabled controls only when a
  // search calls it, and each call bumps counted.
  WindowSearchFacts facts() {
    WindowSearchFacts f;
    f.prefersUia = prefersUia;
    f.itemControls = [this] {
      ++counted;
      // A visible parent with handle 1, matching the parent every child names.
      return int32_t(selectControls(ParentFacts{1, true}, children, kThresholdKinds, false).handles.size());
    };
    return f;
  }
};

// The searches run, in order, as letters; `finder` is the one that finds.
std::string runOrder(uint32_t kind, FakeWindow& window, char finder = 0) {
  std::string ran;
  // Returning a value only for the finder's letter makes searchControl move on after each miss, so
  // ran lists exactly the searches tried.
  searchControl(kind, window.facts(), [&](ControlSearch s) -> std::optional<int64_t> {
    const char letter = s == ControlSearch::Api ? 'A' : s == ControlSearch::Uia ? 'U' : 'M';
    ran += letter;
    if (letter == finder) return 1;
    return std::nullopt;
  });
  return ran;
}

// Enabled buttons count toward the threshold but edits do not. Up to 19 controls, all three
// searches run; at 20 UIA is dropped; above 20 MSAA is also dropped for the full kind 0x80FF, but
// kept when only buttons are asked. Links alone keep UIA on a crowded window. Without CLK_ACC, or
// for check and slider kinds, MSAA never runs.
TEST(SearchOrder, ThresholdOfTwentyControls) {
  struct Case {
    const char* what;
    int32_t buttons, edits, disabledButtons;
    uint32_t kind;
    std::string order;
  };
  const Case cases[] = {
      {"few controls: every search", 3, 0, 0, 0x80FF, "AUM"},
      {"19 controls: still UIA", 19, 0, 0, 0x80FF, "AUM"},
      {"20 controls: no UIA, MSAA yet", 20, 0, 0, 0x80FF, "AM"},
      {"21 controls with the full kind: API only", 21, 0, 0, 0x80FF, "A"},
      {"21 controls, buttons asked: MSAA", 21, 0, 0, 0x8001, "AM"},
      {"edits do not count", 5, 40, 0, 0x80FF, "AUM"},
      {"disabled buttons do not count", 5, 0, 40, 0x80FF, "AUM"},
      {"links only on a crowded window: UIA", 30, 0, 0, 0x8080, "AUM"},
      {"links with buttons on a crowded window", 30, 0, 0, 0x8081, "AM"},
      {"CLK_API: no UIA", 3, 0, 0, 0x200080FF, "AM"},
      {"CLK_API without CLK_ACC: API alone", 3, 0, 0, 0x200000FF, "A"},
      {"CLK_UIA: UIA first, no API", 3, 0, 0, 0x400080FF, "UM"},
      {"CLK_UIA without CLK_ACC", 3, 0, 0, 0x400000FF, "U"},
      {"no CLK_ACC: no MSAA", 3, 0, 0, 0x00FF, "AU"},
      {"check kind of CHKBTN: no MSAA", 3, 0, 0, 0x8000031, "AU"},
      {"sliders: no MSAA", 3, 0, 0, 0x100000, "AU"},
      {"sliders in the background: no MSAA", 3, 0, 0, 0x100200, "AU"},
  };
  for (const Case& c : cases) {
    FakeWindow window;
    window.add(u"BUTTON", c.buttons);
    window.add(u"EDIT", c.edits);
    window.add(u"BUTTON", c.disabledButtons, false);
    EXPECT_EQ(runOrder(c.kind, window), c.order) << c.what;
  }
}

// Five each of lists, tabs, trees and list views reach 20, so UIA is dropped just as with 20
// buttons.
TEST(SearchOrder, ListsTabsTreesAndListViewsCount) {
  FakeWindow window;
  window.add(u"LISTBOX", 5);
  window.add(u"SYSTABCONTROL32", 5);
  window.add(u"SYSTREEVIEW32", 5);
  window.add(u"SYSLISTVIEW32", 5);
  window.add(u"TOOLBARWINDOW32", 10);  // toolbars do not count
  EXPECT_EQ(runOrder(0x80FF, window), "AM");
}

// UIA runs first and the API search never runs, while the 30 buttons still decide whether MSAA
// follows.
TEST(SearchOrder, UiaPreferredWindowsSkipTheApiSearch) {
  FakeWindow window;
  window.prefersUia = true;
  window.add(u"BUTTON", 30);
  EXPECT_EQ(runOrder(0x80FF, window), "U");  // crowded: no MSAA with the full kind
  EXPECT_EQ(runOrder(0x8001, window), "UM");
  EXPECT_EQ(runOrder(0x200080FF, window), "UM");  // the window's preference wins over CLK_API
}

// Searches after the one that finds are never tried, and the control count is taken only once the
// API search has missed.
TEST(SearchOrder, StopsAtTheFirstThatFinds) {
  FakeWindow window;
  window.add(u"BUTTON", 2);
  EXPECT_EQ(runOrder(0x80FF, window, 'A'), "A");
  EXPECT_EQ(window.counted, 0);  // an API hit never counts the controls
  EXPECT_EQ(runOrder(0x80FF, window, 'U'), "AU");
  EXPECT_EQ(runOrder(0x80FF, window, 'M'), "AUM");
}

TEST(SearchOrder, TheFoundValueIsTheResult) {
  FakeWindow window;
  // The finding search's value is returned as is; when every search misses, the result is nullopt.
  const auto found = searchControl(0x80FF, window.facts(), [](ControlSearch s) -> std::optional<int64_t> {
    if (s == ControlSearch::Uia) return 2;
    return std::nullopt;
  });
  EXPECT_EQ(found, std::optional<int64_t>(2));
  const auto none = searchControl(0x80FF, window.facts(), [](ControlSearch) { return std::optional<int64_t>(); });
  EXPECT_FALSE(none);
}

}  // namespace
}  // namespace vorn::builtins::controls
