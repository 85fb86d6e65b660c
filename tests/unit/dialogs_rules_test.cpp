// The dialogs' portable rules: placement on fake monitors, the message box's
// buttons, layout and links, the select box's kinds, layout and results, the
// input box's layout, drops and numeric result.
#include <gtest/gtest.h>
#include "builtins/dialogs/dialog_rules.h"

namespace vorn::builtins::dialogs {
namespace {

// As the centre-area test reads them, rects are left, top, right, bottom, so this primary monitor
// is 1024 by 768.
const ScreenRect kPrimary{0, 0, 1024, 768};
// A second monitor left of the primary one: the desktop starts below zero.
const ScreenRect kTwoMonitors{-1280, -200, 1024, 768};

TEST(DialogPlacement, Positions) {
  struct Case {
    const char* what;
    std::optional<DialogPoint> requested, remembered;
    ScreenRect desktop;
    DialogPoint expected;
  };
  const Case cases[] = {
      {"omitted centres", std::nullopt, DialogPoint{5, 5}, kPrimary, {412, 334}},
      {"-1,-1 without a last place centres", DialogPoint{-1, -1}, std::nullopt, kPrimary, {412, 334}},
      {"-1,-1 reuses the last place", DialogPoint{-1, -1}, DialogPoint{30, 40}, kPrimary, {30, 40}},
      {"a point inside stays", DialogPoint{100, 50}, std::nullopt, kPrimary, {100, 50}},
      {"past the right edge moves left", DialogPoint{1000, 50}, std::nullopt, kPrimary, {824, 50}},
      {"past the bottom moves up", DialogPoint{10, 700}, std::nullopt, kPrimary, {10, 668}},
      {"left of the desktop moves right", DialogPoint{-50, -7}, std::nullopt, kPrimary, {0, 0}},
      {"-1,0 is a point, not the last place", DialogPoint{-1, 0}, DialogPoint{30, 40}, kPrimary, {0, 0}},
      {"a second monitor on the left is desktop", DialogPoint{-1000, -150}, std::nullopt, kTwoMonitors,
       {-1000, -150}},
      {"far beyond both monitors", DialogPoint{INT32_MAX, INT32_MIN}, std::nullopt, kTwoMonitors, {824, -200}},
  };
  for (const auto& c : cases) {
    // Centring uses the primary monitor, while clamping uses the whole desktop passed last.
    DialogPoint at = placeDialog(c.requested, c.remembered, 200, 100, kPrimary, c.desktop);
    EXPECT_EQ(at, c.expected) << c.what;
  }
}

TEST(DialogPlacement, WiderThanTheDesktopKeepsItsLeftEdgeOnIt) {
  // When the dialog is larger than the desktop, its left and top edges are kept on the desktop:
  // 0,0.
  EXPECT_EQ(placeDialog(DialogPoint{300, 300}, std::nullopt, 2000, 1000, kPrimary, kPrimary), (DialogPoint{0, 0}));
}

TEST(DialogPlacement, CentreArea) {
  const ScreenRect main{0, 0, 1024, 768}, form{1024, 0, 2048, 768}, none{};
  struct Case {
    const char* what;
    ScreenRect form;
    int32_t monitors;
    bool noForm;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"one monitor", form, 1, false, main},
      {"a visible form on two monitors", form, 2, false, form},
      {"DLGNOFORM", form, 2, true, main},
      {"no form", none, 2, false, main},
  };
  for (const auto& c : cases) {
    ScreenRect got = centreAreaFor(main, c.form, c.monitors, c.noForm);
    EXPECT_EQ(got.left, c.expected.left) << c.what;
    EXPECT_EQ(got.right, c.expected.right) << c.what;
  }
}

TEST(MessageBoxRules, ButtonsInTheirFixedOrder) {
  struct Case {
    int64_t flags;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {0, {1}},
      {-5, {1}},
      {2 + 1, {1, 2}},
      {8 + 4, {4, 8}},
      {64 + 32 + 16 + 8 + 4 + 2 + 1, {4, 8, 1, 2, 16, 32, 64}},
      {128, {1}},         // no known bit
      {256 + 2, {2}},     // unknown bits beside a known one are ignored
      {int64_t(1) << 40, {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(messageButtons(c.flags), c.expected) << c.flags;
}

TEST(MessageBoxRules, CutAtTheLimit) {
  // Up to 64000 characters pass unchanged. Past that the text is cut to 64000 and "..." is added,
  // which gives 64003 characters.
  EXPECT_EQ(cutMessage(Text(64000, u'a')).size(), 64000u);
  Text cut = cutMessage(Text(64001, u'a'));
  EXPECT_EQ(cut.size(), 64003u);
  EXPECT_EQ(cut.substr(63999), u"a...");
}

TEST(MessageBoxRules, Layout) {
  struct Case {
    const char* what;
    int32_t labelWidth, labelHeight, buttons;
    int32_t width, height, firstLeft;
  };
  const Case cases[] = {
      // 16 + 90 = 106 needs 116: widened, the first button at 20.
      {"narrow label, one button", 30, 13, 1, 116, 70, 20},
      {"wide label centres the row", 400, 13, 2, 432, 70, (432 + 24 - 196) / 2},
      {"exactly wide enough", 84, 26, 1, 116, 83, (116 + 24 - 106) / 2},
      {"seven buttons", 10, 13, 7, 656, 70, 20},
  };
  for (const auto& c : cases) {
    MessageLayout l = messageLayout(c.labelWidth, c.labelHeight, c.buttons);
    EXPECT_EQ(l.clientWidth, c.width) << c.what;
    EXPECT_EQ(l.clientHeight, c.height) << c.what;
    EXPECT_EQ(l.firstButtonLeft, c.firstLeft) << c.what;
    // Buttons end inside the client area and below the label.
    EXPECT_LE(l.firstButtonLeft + (c.buttons - 1) * kButtonPitch + kButtonWidth, l.clientWidth) << c.what;
    EXPECT_GE(l.buttonTop, l.labelTop + c.labelHeight) << c.what;
  }
}

TEST(MessageBoxRules, Results) {
  // A command that is exactly one button's value is returned as it is; any other value, including
  // 3, 0 and -1, gives 0.
  const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {2, 2}, {4, 4}, {8, 8}, {16, 16}, {32, 32}, {64, 64},
                                               {3, 0}, {0, 0}, {128, 0}, {-1, 0}};
  for (auto [command, expected] : cases) EXPECT_EQ(messageResult(command), expected) << command;
}

TEST(MessageBoxLinks, FoundAndPlaced) {
  // Links come out grouped, with the http and https ones before the mailto one rather than in text
  // order. Lines are counted at both "\n" and "\r\n", and in the label each scheme starts with a
  // capital letter and a lone "\n" becomes "\r\n".
  LinkedMessage m = findLinks(u"see http://a.example/x, then\nmail mailto:me@x.jp\r\n\tand (https://b.example)");
  ASSERT_EQ(m.links.size(), 3u);
  EXPECT_EQ(m.links[0].text, u"http://a.example/x");
  EXPECT_EQ(m.links[0].line, 0);
  EXPECT_EQ(m.links[0].lineBefore, u"see ");
  EXPECT_EQ(m.links[1].text, u"https://b.example");
  EXPECT_EQ(m.links[1].line, 2);
  EXPECT_EQ(m.links[1].lineBefore, u"        and (");  // the tab to 8 positions
  EXPECT_EQ(m.links[2].text, u"mailto:me@x.jp");
  EXPECT_EQ(m.links[2].line, 1);
  EXPECT_EQ(m.label, u"see Http://a.example/x, then\r\nmail Mailto:me@x.jp\r\n\tand (Https://b.example)");
}

TEST(MessageBoxLinks, Ends) {
  struct Case {
    const char16_t* message;
    const char16_t* link;
  };
  const Case cases[] = {
      {u"http://x y", u"http://x"},         {u"http://x\u3000y", u"http://x"}, {u"http://x\"y", u"http://x"},
      {u"http://x'y", u"http://x"},         {u"http://x)y", u"http://x"},      {u"http://x]y", u"http://x"},
      {u"http://x}y", u"http://x"},         {u"http://x>y", u"http://x"},      {u"http://x,y", u"http://x"},
      {u"http://x\ry", u"http://x"},        {u"http://x", u"http://x"},        {u"http://x\t", u"http://x"},
      {u"http://", u"http://"},
  };
  for (const auto& c : cases) {
    LinkedMessage m = findLinks(c.message);
    ASSERT_EQ(m.links.size(), 1u);
    EXPECT_EQ(m.links[0].text, c.link);
  }
}

TEST(MessageBoxLinks, EachOccurrenceOnce) {
  LinkedMessage m = findLinks(u"http://a http://a Http://b no link: httpx://c");
  ASSERT_EQ(m.links.size(), 2u);
  EXPECT_EQ(m.links[0].start, 0u);
  EXPECT_EQ(m.links[1].start, 9u);
  EXPECT_TRUE(findLinks(u"plain text").links.empty());
}

TEST(InputBoxRules, Layout) {
  struct Case {
    const char* what;
    int32_t labelWidth, labelHeight, editHeight;
    int32_t width, height;
  };
  const Case cases[] = {
      {"short prompt keeps the form's width", 50, 13, 21, 320, 13 + 72 + 16},
      {"long prompt widens the form", 600, 13, 21, 618, 13 + 72 + 16},
      {"tall edit grows the panel", 50, 40, 60, 320, 40 + 100 + 16},
  };
  for (const auto& c : cases) {
    InputLayout l = inputLayout(c.labelWidth, c.labelHeight, c.editHeight);
    EXPECT_EQ(l.clientWidth, c.width) << c.what;
    EXPECT_EQ(l.clientHeight, c.height) << c.what;
    EXPECT_GE(l.editWidth, c.labelWidth) << c.what;
    // The two buttons are aligned to the right edge, with a 16-pixel margin.
    EXPECT_EQ(l.buttonsLeft + 2 * kButtonWidth + kInputButtonGap + 16, l.clientWidth) << c.what;
    EXPECT_GE(l.buttonsTop, l.editTop + c.editHeight + 8) << c.what;
    EXPECT_LE(l.buttonsTop + kButtonHeight, l.clientHeight) << c.what;
  }
}

TEST(InputBoxRules, Drops) {
  // Appending joins the dropped files with tabs after the current text. Replacing throws the
  // current text away, so an empty drop leaves nothing.
  EXPECT_EQ(textAfterDrop(u"x:", {u"C:\\a.txt", u"C:\\b c.txt"}, true), u"x:C:\\a.txt\tC:\\b c.txt");
  EXPECT_EQ(textAfterDrop(u"old", {u"C:\\a.txt"}, false), u"C:\\a.txt");
  EXPECT_EQ(textAfterDrop(u"old", {}, false), u"");
}

TEST(InputBoxRules, NumericTextIsNarrow) {
  struct Case {
    const char16_t* text;
    bool narrow;
  };
  // Only text that reads entirely as a number, "$FF" included, becomes a narrow byte value. A
  // leading space, a trailing letter or empty text keeps it as text.
  const Case cases[] = {{u"12", true},  {u"-1.5e3", true}, {u"$FF", true}, {u" 12", false},
                        {u"12a", false}, {u"", false},      {u"abc", false}};
  for (const auto& c : cases) {
    Value v = inputResult(Text(c.text));
    EXPECT_EQ(v.isBytes(), c.narrow) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(v.isText(), !c.narrow);
  }
}

TEST(SelectBoxRules, Kinds) {
  struct Case {
    int64_t flags;
    SelectKind kind;
  };
  const Case cases[] = {
      {0, SelectKind::Buttons},      {1, SelectKind::Buttons},      {2, SelectKind::Checks},
      {4, SelectKind::Radios},       {8, SelectKind::Combo},        {16, SelectKind::List},
      {2 + 4 + 8 + 16, SelectKind::Checks}, {4 + 16, SelectKind::Radios}, {8 + 16 + 64, SelectKind::Combo},
      {16 + 128, SelectKind::List},  {32, SelectKind::Buttons},     {64, SelectKind::Buttons},
  };
  for (const auto& c : cases) EXPECT_EQ(selectKind(c.flags), c.kind) << c.flags;
}

TEST(SelectBoxRules, ItemsKept) {
  // Check boxes alone keep at most 31 items; adding 64 lifts that limit, and a list with 128 keeps
  // all 10000.
  EXPECT_EQ(keptSelectItems(2, 40), 31u);
  EXPECT_EQ(keptSelectItems(2, 10), 10u);
  EXPECT_EQ(keptSelectItems(2 + 64, 40), 40u);
  EXPECT_EQ(keptSelectItems(16 + 128, 10000), 10000u);
}

// Fixed metrics: font 13, label 100 x 13, widest item 60, panel 41, screen 1024 x 768, scroll bar
// 16.
SelectMetrics metrics(size_t items) {
  SelectMetrics m;
  m.fontHeight = 13;
  m.labelWidth = 100;
  m.labelHeight = 13;
  m.widestItem = 60;
  m.panelHeight = 41;
  m.screenWidth = 1024;
  m.screenHeight = 768;
  m.scrollBarWidth = 16;
  m.items = items;
  return m;
}

TEST(SelectBoxRules, LayoutByKind) {
  struct Case {
    const char* what;
    SelectKind kind;
    size_t items;
    int32_t width, height, firstTop, controlHeight;
    bool scroll;
  };
  // h = 26, d = 31; w = 160 (wider than the items), client 180.
  const Case cases[] = {
      {"checks", SelectKind::Checks, 3, 180, 31 * 3 + 13 + 41 + 20, 28, 26, false},
      {"radios", SelectKind::Radios, 2, 180, 31 * 2 + 13 + 41 + 20, 28, 26, false},
      {"buttons", SelectKind::Buttons, 3, 180, 31 * 3 + 13 + 41, 33, 26, false},
      {"drop-down", SelectKind::Combo, 5, 190, 13 + 31 + 26 + 41, 28, 26, false},
      {"list, at least 100 high", SelectKind::List, 3, 190, 13 + 31 + 100 + 41, 28, 100, false},
      {"list, (n+1) lines", SelectKind::List, 20, 190, 13 + 31 + 273 + 41, 28, 273, false},
      {"list, half the screen at most", SelectKind::List, 200, 190, 13 + 31 + 384 + 41, 28, 384, false},
      // 31 boxes: 31*31 + 13 + 41 + 20 = 1035 > 691 (90 %): limited, scrolled.
      {"31 checks scroll", SelectKind::Checks, 31, 196, 691, 28, 26, true},
  };
  // The scrolled case widens the client by the 16-pixel scroll bar, 180 + 16 = 196.
  for (const auto& c : cases) {
    SelectLayout l = selectLayout(c.kind, metrics(c.items));
    EXPECT_EQ(l.clientWidth, c.width) << c.what;
    EXPECT_EQ(l.clientHeight, c.height) << c.what;
    EXPECT_EQ(l.firstTop, c.firstTop) << c.what;
    EXPECT_EQ(l.controlHeight, c.controlHeight) << c.what;
    EXPECT_EQ(l.scrollBar, c.scroll) << c.what;
    EXPECT_EQ(l.panelShown, c.kind != SelectKind::Buttons) << c.what;
  }
}

TEST(SelectBoxRules, WidthFromItemsLabelAndScreen) {
  // Items 300 wide make the client 320, items + 20. A 500-wide label makes it 516, label + 16, and
  // items 496. A 2000-wide label is cut to 95 % of 1024, with 972.8 truncated to 972.
  SelectMetrics m = metrics(2);
  m.widestItem = 300;
  EXPECT_EQ(selectLayout(SelectKind::Checks, m).clientWidth, 320);
  EXPECT_EQ(selectLayout(SelectKind::Checks, m).itemWidth, 300);
  m.widestItem = 0;
  m.labelWidth = 500;  // the label decides: 516, items 496 wide
  EXPECT_EQ(selectLayout(SelectKind::Checks, m).clientWidth, 516);
  EXPECT_EQ(selectLayout(SelectKind::Checks, m).itemWidth, 496);
  m.labelWidth = 2000;  // past 90 % of the screen: 95 % of it
  EXPECT_EQ(selectLayout(SelectKind::Checks, m).clientWidth, 972);
}

TEST(SelectBoxRules, TimeoutBarAddsItsHeight) {
  SelectMetrics m = metrics(2);
  // The timeout bar is added at the bottom, so it starts where the height without it ended.
  const int32_t without = selectLayout(SelectKind::Radios, m).clientHeight;
  m.timeoutSeconds = 2;
  SelectLayout l = selectLayout(SelectKind::Radios, m);
  EXPECT_EQ(l.clientHeight, without + kProgressHeight);
  EXPECT_EQ(l.progressTop, without);
  EXPECT_EQ(l.progressHeight, kProgressHeight);
}

TEST(SelectBoxRules, Results) {
  const std::vector<Text> items = {u"a", u"b", u"c"};
  struct Case {
    const char* what;
    int64_t flags;
    SelectEnd end;
    std::vector<size_t> chosen;
    Value expected;
  };
  const Case cases[] = {
      {"button c", 1, SelectEnd::Chosen, {2}, Value::integer(4)},
      {"first and third boxes", 2, SelectEnd::Chosen, {0, 2}, Value::integer(5)},
      {"nothing chosen", 2, SelectEnd::Chosen, {}, Value::integer(0)},
      {"timeout in bits", 2, SelectEnd::TimedOut, {}, Value::integer(0)},
      {"cancel", 2, SelectEnd::Cancelled, {}, Value::integer(-1)},
      {"cancel with texts", 2 + 64, SelectEnd::Cancelled, {}, Value::integer(-1)},
      {"texts joined by TAB", 16 + 64, SelectEnd::Chosen, {0, 2}, Value::text(u"a\tc")},
      {"one text", 4 + 64, SelectEnd::Chosen, {1}, Value::text(u"b")},
      {"timeout with texts", 64, SelectEnd::TimedOut, {}, Value::text(u"")},
      {"one index is a number", 4 + 128, SelectEnd::Chosen, {1}, Value::integer(1)},
      {"indexes joined", 2 + 128, SelectEnd::Chosen, {0, 2}, Value::text(u"0\t2")},
      {"no index is empty text", 2 + 128, SelectEnd::Chosen, {}, Value::text(u"")},
      {"texts win over indexes", 2 + 64 + 128, SelectEnd::Chosen, {1}, Value::text(u"b")},
      {"the 31st bit", 2, SelectEnd::Chosen, {30}, Value::integer(1 << 30)},
  };
  for (const auto& c : cases) {
    Value got = selectResult(c.flags, c.end, c.chosen, items);
    // The kind is compared first, and then only the payload that kind carries.
    EXPECT_EQ(got.isText(), c.expected.isText()) << c.what;
    if (c.expected.isText()) {
      EXPECT_EQ(got.textPayload(), c.expected.textPayload()) << c.what;
    } else {
      EXPECT_EQ(got.integerPayload(), c.expected.integerPayload()) << c.what;
    }
  }
}

}  // namespace
}  // namespace vorn::builtins::dialogs
