// The arithmetic of synthesised input: waits, the mouse origin, the desktop
// edges, absolute coordinates, and the events a key becomes.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <map>
#include "builtins/input/input_rules.h"
#include "compiled_script.h"

namespace vorn::testing {
namespace {

using namespace builtins::input;
using builtins::windows::MouseOrigin;
using builtins::windows::OriginMode;

// The credit is subtracted only on the main script, so 100 - 30 leaves a Span of 70 there, while
// threads wait the full 100. With nothing left to wait, a move gets Yield and a button gets
// SleepOne. For buttons the cut-off lies between a shortfall of 9 (21 - 30, still SleepOne) and 10
// (20 - 30, None). NaN gives None, and 1e300 minus 999 stays 1e300 in a double.
TEST(InputWaits, MouseWaitTakesTheCreditOnTheMainScriptOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double wait;
    int32_t credit;
    bool main;
    MouseAction action;
    WaitKind kind;
    double ms;
  } cases[] = {
      {100, 30, true, MouseAction::Move, WaitKind::Span, 70},
      {100, 30, false, MouseAction::Move, WaitKind::Span, 100},  // script threads wait it all
      {30, 30, true, MouseAction::Move, WaitKind::Yield, 0},
      {30, 30, true, MouseAction::Button, WaitKind::SleepOne, 0},
      {21, 30, true, MouseAction::Button, WaitKind::SleepOne, 0},  // -9 still gives way
      {20, 30, true, MouseAction::Button, WaitKind::None, 0},
      {0, 0, false, MouseAction::Move, WaitKind::Yield, 0},
      {-5, 0, false, MouseAction::Button, WaitKind::SleepOne, 0},
      {-1e9, 0, false, MouseAction::Button, WaitKind::None, 0},
      {nan, 0, true, MouseAction::Button, WaitKind::None, 0},
      {nan, 5, false, MouseAction::Move, WaitKind::None, 0},
      {1e300, 999, true, MouseAction::Move, WaitKind::Span, 1e300},
  };
  for (const auto& c : cases) {
    const WaitPlan plan = mouseWait(c.wait, c.credit, c.main, c.action);
    EXPECT_EQ(plan.kind, c.kind) << c.wait << " credit " << c.credit;
    // Only a Span carries a length; for the other kinds ms is not checked.
    if (c.kind == WaitKind::Span) {
      EXPECT_DOUBLE_EQ(plan.ms, c.ms) << c.wait;
    }
  }
}

TEST(InputWaits, KeyWaitIsAtLeastTwoMilliseconds) {
  EXPECT_EQ(keyWaitMs(0), 2);
  EXPECT_EQ(keyWaitMs(-100), 2);
  EXPECT_EQ(keyWaitMs(std::numeric_limits<double>::quiet_NaN()), 2);
  EXPECT_EQ(keyWaitMs(2.5), 2.5);
  EXPECT_EQ(keyWaitMs(500), 500);
}

// ScreenRect reads as left, top, right, bottom, so kDesktop covers pixels x 0..1279 and y 0..1023.
const ScreenRect kDesktop{0, 0, 1280, 1024};
// Covers pixels x -1920..1279 and y -200..1023.
const ScreenRect kWideDesktop{-1920, -200, 1280, 1024};  // a second monitor left of the first

// buttonPoint pulls a point lying exactly on the right or bottom edge in by one pixel. It returns
// nothing for any point further out, or left of or above the desktop, however far away.
TEST(InputPoints, ButtonPointsOnTheFarEdgesMoveInAndOthersOutsideAreDropped) {
  struct Case {
    ScreenRect desktop;
    int64_t x, y;
    bool kept;
    int64_t keptX, keptY;
  } cases[] = {
      {kDesktop, 10, 20, true, 10, 20},
      {kDesktop, 1280, 20, true, 1279, 20},  // the right edge is one past the last pixel
      {kDesktop, 10, 1024, true, 10, 1023},
      {kDesktop, 1280, 1024, true, 1279, 1023},
      {kDesktop, 1279, 1023, true, 1279, 1023},
      {kDesktop, 0, 0, true, 0, 0},
      {kDesktop, -1, 20, false, 0, 0},
      {kDesktop, 1281, 20, false, 0, 0},
      {kDesktop, 10, -1, false, 0, 0},
      {kDesktop, 1000000000, 5, false, 0, 0},
      {kDesktop, -1000000000, -1000000000, false, 0, 0},
      {kWideDesktop, -1920, -200, true, -1920, -200},
      {kWideDesktop, -1921, 0, false, 0, 0},
      {kWideDesktop, 1280, 1024, true, 1279, 1023},
  };
  for (const auto& c : cases) {
    auto point = buttonPoint({c.x, c.y}, c.desktop);
    ASSERT_EQ(point.has_value(), c.kept) << c.x << "," << c.y;
    if (c.kept) {
      EXPECT_EQ(*point, (Point{c.keptX, c.keptY})) << c.x << "," << c.y;
    }
  }
}

// clampToDesktop never drops a point: each coordinate is pulled into the pixel range, so (1e9,
// -1e9) becomes (1279, 0). An empty rect clamps everything to (0, 0).
TEST(InputPoints, MovesAreClampedToTheDesktop) {
  struct Case {
    ScreenRect desktop;
    int64_t x, y, clampedX, clampedY;
  } cases[] = {
      {kDesktop, 10, 20, 10, 20},
      {kDesktop, 1280, 1024, 1279, 1023},
      {kDesktop, 1000000000, -1000000000, 1279, 0},
      {kDesktop, -1000000000, 1000000000, 0, 1023},
      {kWideDesktop, -5000, 5000, -1920, 1023},
      {ScreenRect{}, 5, 5, 0, 0},  // no desktop at all
  };
  for (const auto& c : cases) EXPECT_EQ(clampToDesktop({c.x, c.y}, c.desktop), (Point{c.clampedX, c.clampedY})) << c.x;
}

// The system maps an absolute coordinate back to the pixel dx * width / 65536
// (rounded down); every pixel must come back as itself.
TEST(InputPoints, AbsoluteCoordinatesMapBackOntoTheSamePixel) {
  // Every pixel of each width, on desktops starting at 0 and at -1920, must give a dx in 0..65535
  // that maps back exactly. For width 1280 and x = 1, a suitable dx is 52, since 52 * 1280 = 66560
  // and 66560 / 65536 rounds down to 1.
  for (int32_t width : {640, 1024, 1280, 1366, 1920, 2560, 3840, 7680}) {
    for (int32_t origin : {0, -1920}) {
      for (int64_t x = origin; x < origin + width; ++x) {
        const int32_t dx = absoluteCoordinate(x, origin, width);
        ASSERT_GE(dx, 0);
        ASSERT_LE(dx, 65535) << width << " " << x;
        ASSERT_EQ(origin + int64_t{dx} * width / 65536, x) << "width " << width << " origin " << origin;
      }
    }
  }
  // A point off the desktop gives the coordinate of the nearest edge pixel, and a width of 0 gives
  // 0.
  EXPECT_EQ(absoluteCoordinate(5000, 0, 1280), absoluteCoordinate(1279, 0, 1280));  // outside is pulled in
  EXPECT_EQ(absoluteCoordinate(-7, 0, 1280), 0);
  EXPECT_EQ(absoluteCoordinate(3, 0, 0), 0);
}

// Windows by handle, for the origin transform.
class FakeWindows : public WindowFacts {
 public:
  // A window's outer frame and client area in screen coordinates, plus whether it counts as
  // minimised.
  struct Window {
    ScreenRect frame, client;
    bool minimized = false;
  };
  // An ID resolves only if it is mapped and its handle still exists in windows; otherwise the
  // result is 0.
  uintptr_t windowOfId(int64_t id) override {
    auto it = ids.find(id);
    return it != ids.end() && windows.count(it->second) ? it->second : 0;
  }
  bool isWindow(uintptr_t handle) override { return windows.count(handle) != 0; }
  // These lookups use at(), which throws std::out_of_range for a handle not in windows, so a
  // lookup of a vanished handle would surface as an exception in the test.
  bool isMinimized(uintptr_t handle) override { return windows.at(handle).minimized; }
  ScreenRect visibleFrame(uintptr_t handle) override { return windows.at(handle).frame; }
  ScreenRect clientOnScreen(uintptr_t handle) override { return windows.at(handle).client; }

  std::map<int64_t, uintptr_t> ids;
  std::map<uintptr_t, Window> windows;
};

// Window mode adds the frame's top-left corner; Client and Direct add the client's. ID 1 gives
// (100 + 5, 50 + 6) = (105, 56) or (108 + 5, 80 + 6) = (113, 86). A target of 0 leaves the point
// as given.
TEST(InputOrigin, PointsShiftByTheTargetsFrameOrClient) {
  FakeWindows facts;
  facts.ids[1] = 0x1000;
  facts.windows[0x1000] = {{100, 50, 500, 450}, {108, 80, 492, 442}};
  facts.windows[0x2000] = {{-300, 10, 0, 300}, {-296, 40, -4, 296}};
  struct Case {
    int64_t target;
    OriginMode mode;
    Point expected;
  } cases[] = {
      {0, OriginMode::Window, {5, 6}},
      {0, OriginMode::Direct, {5, 6}},
      {1, OriginMode::Window, {105, 56}},
      {1, OriginMode::Client, {113, 86}},
      {0x2000, OriginMode::Window, {-295, 16}},  // no such ID: the number is a handle
      {0x2000, OriginMode::Direct, {-291, 46}},
      {0x1000, OriginMode::Client, {113, 86}},
  };
  for (const auto& c : cases) {
    MouseOrigin origin;
    origin.target = c.target;
    origin.mode = c.mode;
    EXPECT_EQ(shiftByOrigin(origin, {5, 6}, facts), c.expected) << c.target << " mode " << int(c.mode);
  }
}

// The first shift sees the window at (100, 50). Once the window is minimised (its frame moved to
// -32000) or removed, the same MouseOrigin still shifts by (100, 50). A target of 0 gives no
// shift.
TEST(InputOrigin, AMinimisedOrVanishedTargetKeepsWhereItWasLastSeen) {
  FakeWindows facts;
  facts.ids[1] = 0x1000;
  facts.windows[0x1000] = {{100, 50, 500, 450}, {108, 80, 492, 442}};
  MouseOrigin origin;
  origin.target = 1;
  EXPECT_EQ(shiftByOrigin(origin, {0, 0}, facts), (Point{100, 50}));
  facts.windows[0x1000] = {{-32000, -32000, -31840, -31970}, {}, true};
  EXPECT_EQ(shiftByOrigin(origin, {1, 1}, facts), (Point{101, 51}));
  facts.windows.clear();
  EXPECT_EQ(shiftByOrigin(origin, {2, 2}, facts), (Point{102, 52}));
  origin.target = 0;
  EXPECT_EQ(shiftByOrigin(origin, {2, 2}, facts), (Point{2, 2}));
}

// In direct mode the target is taken as a handle and kept only if it names an existing window. An
// ID, -1 and a value past 32 bits all give 0.
TEST(InputOrigin, DirectModeTakesTheStoredHandleOnly) {
  FakeWindows facts;
  facts.ids[1] = 0x1000;
  facts.windows[0x1000] = {};
  MouseOrigin origin;
  origin.mode = OriginMode::Direct;
  origin.target = 1;  // an ID is no handle in direct mode
  EXPECT_EQ(originWindow(origin, facts), 0u);
  origin.target = 0x1000;
  EXPECT_EQ(originWindow(origin, facts), 0x1000u);
  origin.target = -1;  // what MOUSEORG stores for a target that is no window
  EXPECT_EQ(originWindow(origin, facts), 0u);
  origin.target = int64_t{1} << 40;
  EXPECT_EQ(originWindow(origin, facts), 0u);
}

// Scan codes are the key plus 0x100, so a test can tell which key's scan was looked up. 901 maps
// to 0, so keypad Enter must take its scan code from key 13 (0x10D).
uint16_t fakeScan(uint16_t key) { return key == 901 ? 0 : static_cast<uint16_t>(key + 0x100); }

// Each expected event lists virtual key, scan code, extended, up and character flag, in that order
// as the cases use them. 161, 163 and 165 become 16, 17 and 18 with their own scan and the
// extended flag, while 160 stays as it is. 0x3042 and the larger values here go out as characters
// with key 0, split into two surrogates above 0xFFFF. Zero, negative values and values past
// 0x10FFFF give no events.
TEST(InputKeys, EventsOfOneKey) {
  struct Case {
    int32_t key;
    bool up;
    std::vector<KeyEvent> events;
  } cases[] = {
      {65, false, {{65, 0x141, false, false, false}}},
      {65, true, {{65, 0x141, false, true, false}}},
      {161, false, {{16, 0x1A1, true, false, false}}},  // right Shift: Shift, extended
      {163, true, {{17, 0x1A3, true, true, false}}},
      {165, false, {{18, 0x1A5, true, false, false}}},
      {160, false, {{160, 0x1A0, false, false, false}}},
      {901, false, {{13, 0x10D, true, false, false}}},  // keypad Enter
      {37, false, {{37, 0x125, true, false, false}}},
      {46, false, {{46, 0x12E, true, false, false}}},
      {33, false, {{33, 0x121, true, false, false}}},
      {111, false, {{111, 0x16F, true, false, false}}},
      {13, false, {{13, 0x10D, false, false, false}}},
      {0x3042, false, {{0, 0x3042, false, false, true}}},
      {0xFFFF, true, {{0, 0xFFFF, false, true, true}}},
      {0x1F600, false, {{0, 0xD83D, false, false, true}, {0, 0xDE00, false, false, true}}},
      {0x10FFFF, true, {{0, 0xDBFF, false, true, true}, {0, 0xDFFF, false, true, true}}},
      {0, false, {}},
      {-5, false, {}},
      {0x110000, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keyEvents(c.key, c.up, fakeScan), c.events) << c.key << (c.up ? " up" : " down");
}

// The parameter packs a repeat count of 1 in the low 16 bits, the low 8 bits of the scan code in
// bits 16 to 23, the extended flag in bit 24 and, for a key-up, bits 30 and 31. So 0x153 keeps
// only 0x53, plus 0x01000000 for extended and 0xC0000000 for up.
TEST(InputKeys, PostedKeyParameters) {
  EXPECT_EQ(keyMessageParam({65, 0x1E, false, false, false}), 0x001E0001u);
  EXPECT_EQ(keyMessageParam({65, 0x1E, false, true, false}), 0xC01E0001u);
  EXPECT_EQ(keyMessageParam({46, 0x53, true, false, false}), 0x01530001u);
  EXPECT_EQ(keyMessageParam({46, 0x153, true, true, false}), 0xC1530001u);  // only 8 bits of scan
}

// Below 0x10000 a code point is one unit. Above it, 0x1F600 - 0x10000 = 0xF600 splits into 0xD800
// + 0x3D and 0xDC00 + 0x200.
TEST(InputKeys, CharacterUnits) {
  EXPECT_EQ(utf16Units(0x41), std::vector<char16_t>{0x41});
  EXPECT_EQ(utf16Units(0x10000), (std::vector<char16_t>{0xD800, 0xDC00}));
  EXPECT_EQ(utf16Units(0x1F600), (std::vector<char16_t>{0xD83D, 0xDE00}));
}

// Left and right variants map to the same modifier, and 18, 164 and 165 count as Alt keys. 91 and
// 92 count as held shortcut keys without being a modifier, while 65 and 93 are neither.
TEST(InputKeys, ModifiersAndShortcutKeys) {
  struct Case {
    int32_t key;
    Modifier modifier;
    bool held, alt;
  } cases[] = {
      {16, Modifier::Shift, true, false},   {160, Modifier::Shift, true, false},  {161, Modifier::Shift, true, false},
      {17, Modifier::Control, true, false}, {163, Modifier::Control, true, false}, {18, Modifier::Alt, true, true},
      {164, Modifier::Alt, true, true},     {165, Modifier::Alt, true, true},     {91, Modifier::None, true, false},
      {92, Modifier::None, true, false},    {65, Modifier::None, false, false},   {93, Modifier::None, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modifierOf(c.key), c.modifier) << c.key;
    EXPECT_EQ(isHeldShortcutKey(c.key), c.held) << c.key;
    EXPECT_EQ(isAltKey(c.key), c.alt) << c.key;
  }
}

// directMouseFlags ORs one bit per held button and modifier. Any nonzero key in a modifier field
// counts, here the right Shift code 161. Left 0x1 with Shift 0x4 gives 0x5, and all five bits give
// 0x1F.
TEST(InputButtons, FlagsEventsAndSwap) {
  DirectState state;
  EXPECT_EQ(directMouseFlags(state), 0u);
  state.shift = 161;
  state.left = true;
  EXPECT_EQ(directMouseFlags(state), 0x5u);
  state.control = 17;
  state.middle = true;
  state.right = true;
  EXPECT_EQ(directMouseFlags(state), 0x1Fu);
  state = {};
  state.alt = 18;  // Alt has no MK_ flag
  EXPECT_EQ(directMouseFlags(state), 0u);

  // Press and release of each button map to distinct flags, each release being its press shifted
  // one bit left.
  EXPECT_EQ(mouseEventFlag(pressEvent(Button::Left)), 0x2u);
  EXPECT_EQ(mouseEventFlag(releaseEvent(Button::Left)), 0x4u);
  EXPECT_EQ(mouseEventFlag(pressEvent(Button::Right)), 0x8u);
  EXPECT_EQ(mouseEventFlag(releaseEvent(Button::Right)), 0x10u);
  EXPECT_EQ(mouseEventFlag(pressEvent(Button::Middle)), 0x20u);
  EXPECT_EQ(mouseEventFlag(releaseEvent(Button::Middle)), 0x40u);
  EXPECT_EQ(mouseEventFlag(MouseEvent::Wheel), 0x800u);

  // Left and right are exchanged only when swapping is asked for, and middle stays middle.
  EXPECT_EQ(swapped(Button::Left, true), Button::Right);
  EXPECT_EQ(swapped(Button::Right, true), Button::Left);
  EXPECT_EQ(swapped(Button::Middle, true), Button::Middle);
  EXPECT_EQ(swapped(Button::Left, false), Button::Left);
}

}  // namespace
}  // namespace vorn::testing

namespace vorn::testing {
namespace {

// A touch DOWN waits for its partner only when the very next statement puts
// the second contact down; the test reads the statement as the compiler
// leaves it.
TEST(InputTouch, TheNextStatementDecidesTheHoldBack) {
  // A DOWN is held back only for a BTN call with TOUCH (or 7) and DOWN (or 1) plus coordinates, in
  // any letter case and with an optional GLOBAL. prefix. A statement that merely contains such a
  // call does not count, nor does an unclosed call or an empty statement.
  const struct {
    const char16_t* statement;
    bool holds;
  } cases[] = {
      {u"BTN(TOUCH, DOWN, 10, 20)", true},
      {u"btn(touch,down,10,20,5)", true},
      {u"BTN(7, 1, 10, 20)", true},
      {u"GLOBAL.BTN(TOUCH, DOWN, 1, 1)", true},
      {u"BTN(TOUCH, UP, 10, 20)", false},
      {u"BTN(LEFT, DOWN, 10, 20)", false},
      {u"BTN(TOUCH)", false},
      {u"PRINT BTN(TOUCH, DOWN, 1, 1)", false},
      {u"BTN(TOUCH, DOWN, 1, 1", false},
      {u"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(builtins::input::isTouchDownStatement(c.statement), c.holds) << toUtf8(c.statement);

  // The second source line has leading blanks and spaced arguments. Both DOWN lines must still be
  // recognised once compiled, and the UP line must not.
  test::CompiledScript script({u"BTN(TOUCH, DOWN, 100, 100)", u"  btn( touch , down , 200, 200 )", u"BTN(TOUCH, UP)"});
  const auto& statements = script.loaded.program.statements;
  size_t touches = 0;
  for (const Text& statement : statements) touches += builtins::input::isTouchDownStatement(statement);
  EXPECT_EQ(touches, 2u);
}

}  // namespace
}  // namespace vorn::testing
