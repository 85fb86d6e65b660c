// The window snapshot filter and the title/class search passes.
#include <gtest/gtest.h>
#include "builtins/windows/window_rules.h"

namespace vorn::builtins::windows {
namespace {

struct Facts {
  bool isVisible = true, parent = false, isEnabled = true, owner = false, child = false, emptyFrame = false;
  bool visible() { return isVisible; }
  bool hasParent() { return parent; }
  bool enabled() { return isEnabled; }
  bool hasOwner() { return owner; }
  bool hasChild() { return child; }
  bool frameEmpty() { return emptyFrame; }
};

struct FilterCase {
  const char16_t* title;
  const char16_t* cls;
  Facts facts;
  bool kept;
};

TEST(WindowFilter, KeepsWhatAUserCouldMean) {
  const Facts hidden{false};
  const FilterCase cases[] = {
      {u"UNTITLED - NOTEPAD", u"NOTEPAD", {}, true},
      {u"X", u"IME", {}, false},
      {u"X", u"CSPTHREADTASK WINDOW", {}, false},
      {u"X", u"CSPNOTIFY NOTIFY WINDOW", {}, false},
      // empty titles
      {u"", u"BUTTON", Facts{false, true, true, false, true}, false},  // hidden child window
      {u"", u"SYSSHADOW", {}, false},
      {u"", u"MS_WINNOTE", {}, false},
      {u"", u"STATIC", Facts{true, false, true, false, false, true}, false},  // nothing to see
      {u"", u"STATIC", {}, true},
      {u"", u"SYSSHADOW2", {}, true},  // classes compare whole
      // hidden windows
      {u"HIDDEN", u"APP", hidden, true},
      {u"HIDDEN", u"APP", Facts{false, false, false}, false},              // disabled
      {u"HIDDEN", u"APP", Facts{false, false, true, true, false}, false},  // owned, childless
      {u"HIDDEN", u"APP", Facts{false, false, true, true, true}, true},    // owned, with children
      {u"DDE SERVER WINDOW", u"OLEDDEWNDCLASS", hidden, false},
      {u"DDE SERVER WINDOW", u"OLEDDEWNDCLASS", {}, true},  // shown: kept
      {u"DDE SERVER WINDOW", u"OTHER", hidden, true},
      {u"", u"WORKERW", hidden, false},
      {u"GDI+ WINDOW", u"GDI+ HOOK WINDOW CLASS", hidden, false},
      {u"MSP PNP NOTIFICATION WINDOW", u"ANY", hidden, false},
      // the last rules hold for shown windows too
      {u"TIP", u"TOOLTIPS_CLASS32", {}, false},
      {u"TIP", u"THINTWINDOW", {}, false},
      {u"VORN ABOUT", u"TFVER", {}, false},
      {u"VORN ABOUT", u"OTHER", {}, true},
  };
  for (const FilterCase& c : cases) {
    Facts facts = c.facts;
    EXPECT_EQ(keepWindow(Text(c.title), Text(c.cls), facts), c.kept)
        << std::string(Text(c.title).begin(), Text(c.title).end()) << " / "
        << std::string(Text(c.cls).begin(), Text(c.cls).end());
  }
}

TEST(WindowFilter, ComparableTextIsTrimmedCutAndUpperCased) {
  EXPECT_EQ(comparableText(u"  Untitled - Notepad \t"), u"UNTITLED - NOTEPAD");
  const Text longTitle(400, u'a');
  EXPECT_EQ(comparableText(longTitle), Text(kWindowTextLimit, u'A'));
  EXPECT_EQ(comparableText(u""), u"");
}

SnapshotEntry window(uintptr_t handle, const char16_t* title, const char16_t* cls, bool visible = true,
                     uint32_t process = 0) {
  SnapshotEntry e;
  e.handle = handle;
  e.title = title;
  e.cls = cls;
  e.visible = visible;
  e.process = process;
  return e;
}

uintptr_t topLevel(const Snapshot& windows, uintptr_t foreground, const char16_t* title, const char16_t* cls) {
  const int32_t hit = findTopLevel(windows, foreground, TitleQuery(title), cls);
  return hit < 0 ? 0 : windows[size_t(hit)].handle;
}

TEST(TitleSearch, PassesInTheirOrder) {
  const Snapshot windows = {
      window(1, u"MEMO", u"EDITOR", false),           // hidden, exact
      window(2, u"MY MEMO PAD", u"EDITOR"),           // shown, partial
      window(3, u"MEMO", u"EDITOR"),                  // shown, exact
      window(4, u"MEMO - DRAFT", u"WRITER"),          // shown, partial, other class
      window(5, u"", u"PANEL", false),                // hidden, no title
      window(6, u"OTHER", u"PANELBOX"),               // shown
      window(7, u"ONLY HIDDEN", u"EDITOR", false),
  };
  struct Case {
    uintptr_t foreground;
    const char16_t* title;
    const char16_t* cls;
    uintptr_t found;
  } cases[] = {
      {0, u"MEMO", u"", 3},           // shown exact beats everything else
      {2, u"MEMO", u"", 3},           // an exact one beats a foreground partial
      {4, u"MEMO - DRAFT", u"", 4},   // the foreground, exact
      {2, u"MEM", u"", 2},            // foreground partial before the first partial
      {0, u"MEM", u"", 2},            // first shown partial
      {0, u"MEM", u"WRITER", 4},      // class prefix narrows
      {0, u"MEMO", u"EDIT", 3},       // class is a prefix
      {0, u"MEMO", u"DITOR", 0},      // ... not a part
      {0, u"ONLY HIDDEN", u"", 7},    // hidden exact when nothing shown fits
      {0, u"HIDDEN", u"", 7},         // hidden partial
      {0, u"_DF_NONE_TITLE_", u"PANEL", 5},
      {0, u"_DF_NONE_TITLE_", u"", 0},  // no title needs a class
      {0, u"NOWHERE", u"EDITOR", 0},
      {1, u"MEMO", u"", 3},           // a hidden foreground window is no hit of its own
  };
  for (const Case& c : cases)
    EXPECT_EQ(topLevel(windows, c.foreground, c.title, c.cls), c.found)
        << std::string(Text(c.title).begin(), Text(c.title).end());
}

TEST(TitleSearch, VisiblePartialBeatsInvisibleExact) {
  const Snapshot windows = {window(1, u"TARGET", u"A", false), window(2, u"THE TARGET WINDOW", u"A")};
  EXPECT_EQ(topLevel(windows, 0, u"TARGET", u""), 2u);
}

TEST(TitleSearch, EmptyTitleWithClassTakesTheFirstOfTheClass) {
  const Snapshot windows = {window(1, u"A", u"OTHER"), window(2, u"B", u"NOTEPAD", false),
                            window(3, u"C", u"NOTEPAD")};
  // Every title holds the empty one: the first shown window of the class.
  EXPECT_EQ(topLevel(windows, 0, u"", u"NOTE"), 3u);
  const Snapshot hiddenOnly = {window(1, u"A", u"OTHER"), window(2, u"B", u"NOTEPAD", false)};
  EXPECT_EQ(topLevel(hiddenOnly, 0, u"", u"NOTE"), 2u);
}

TEST(TitleSearch, FullWidthTitlesAnswerHalfWidthText) {
  const Snapshot windows = {window(1, u"OTHER", u"A"), window(2, u"ＷＩＤＥ　ＴＩＴＬＥ", u"A")};
  EXPECT_EQ(topLevel(windows, 0, u"WIDE TITLE", u""), 2u);
  EXPECT_EQ(topLevel(windows, 0, u"WIDE", u""), 2u);
  EXPECT_EQ(topLevel(windows, 0, u"ＷＩＤＥ", u""), 2u);  // folded both sides
  const Snapshot kana = {window(3, u"ｶﾞｲﾄﾞ", u"A")};
  EXPECT_EQ(topLevel(kana, 0, u"ガイド", u""), 3u);
}

TEST(ChildSearch, SixPassesWithoutClass) {
  const Snapshot children = {
      window(10, u"OK", u"BUTTON", false),
      window(11, u"OK BUTTON", u"BUTTON"),
      window(12, u"OK", u"BUTTON"),
      window(13, u"CANCEL", u"BUTTON", false),
  };
  auto child = [&](uintptr_t foreground, const char16_t* title) {
    const int32_t hit = findChild(children, foreground, TitleQuery(title));
    return hit < 0 ? 0 : children[size_t(hit)].handle;
  };
  EXPECT_EQ(child(0, u"OK"), 12u);        // visible equal
  EXPECT_EQ(child(11, u"OK BUTTON"), 11u);
  EXPECT_EQ(child(0, u"CANCEL"), 13u);    // any equal
  EXPECT_EQ(child(11, u"BUTTON"), 11u);   // foreground contains
  EXPECT_EQ(child(0, u"CANC"), 13u);      // any contains
  EXPECT_EQ(child(0, u"NONE"), 0u);
}

TEST(ProcessSearch, FirstVisibleWindowOfTheProcess) {
  const Snapshot windows = {window(1, u"A", u"X", false, 7), window(2, u"B", u"X", true, 8),
                            window(3, u"C", u"X", true, 7)};
  EXPECT_EQ(findOfProcess(windows, 7), 2);
  EXPECT_EQ(findOfProcess(windows, 9), -1);
}

}  // namespace
}  // namespace vorn::builtins::windows
