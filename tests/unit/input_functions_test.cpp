// The input built-ins as a script calls them. The host build has no windows
// and no input queue, so these check what a call leaves behind: the mouse
// origin, nothing held, no error for bad input.
#include "builtins/input/held_input.h"
#include "builtins/input/input_messages.h"
#include "builtins/windows/automation_context.h"
#include "builtins/windows/recent_action.h"
#include "builtins_fixture.h"
#include "language_guard.h"

namespace vorn::testing {
namespace {

using builtins::windows::automationContext;
using builtins::windows::OriginMode;

class InputFunctions : public BuiltinsTest {
 protected:
  void SetUp() override { builtins::windows::resetAutomationContexts(); }
  void TearDown() override {
    builtins::input::heldInput().takeAll();
    builtins::windows::resetAutomationContexts();  // no mouse origin outlives a test
  }
};

// Calls that send nothing anywhere: codes no key has, points off every
// desktop, buttons that do not exist, windows that are not there.
TEST_F(InputFunctions, BadInputIsNoErrorAndLeavesNothingHeld) {
  for (const char* call : {
           "KBD(0)", "KBD(-5)", "KBD(1114112)", "KBD(-5, DOWN)", "KBD(0, DOWN, 10)", "KBD(1114112, DOWN)",
           "KBD(-1000000000000, CLICK, -100)",
           "BTN(LEFT, CLICK, 1000000000, 1000000000)", "BTN(LEFT, DOWN, -1000000000, 5)",
           "BTN(MIDDLE, DOWN, 5, -1000000000)", "BTN(99, CLICK, 1, 1)", "BTN(-5)",
           "BTN(TOUCH, DOWN, -1000000000, 1)",
           "SCKEY(99, VK_CONTROL, A)", "SCKEY(-5, VK_A)", "SCKEY(1, \"\")",
           "GETKEYSTATE(0)", "GETKEYSTATE(-5)", "GETKEYSTATE(1114112)", "GETKEYSTATE(TGL_IME)",
       }) {
    reports.clear();
    run(call);
    EXPECT_TRUE(ok) << call << ": " << lastReport();
    EXPECT_TRUE(reports.empty()) << call << ": " << lastReport();
  }
  for (const Text& entry : builtins::input::heldInput().entries()) ADD_FAILURE() << toUtf8(entry);
}

#ifndef _WIN32
// The host sends nothing and has no touch; clicks and touches at any point
// fail nothing and leave nothing held. (On Windows they reach the screen.)
TEST_F(InputFunctions, HostClicksAndTouchesFailNothing) {
  for (const char* call : {"MMV(1000000000, -1000000000)", "MMV(-1000000000, 1000000000, -5)", "BTN(LEFT, CLICK, 1, 1)",
                           "BTN(RIGHT, CLICK, 1280, 1024)", "BTN(WHEEL, 1000000000, 1, 1)", "BTN(TOUCH, DOWN, 1, 2)",
                           "BTN(TOUCH, DOWN, 3, 4)", "BTN(TOUCH, DOWN, 5, 6)", "BTN(TOUCH, UP, 1, 2)", "BTN(TOUCH, CLICK)"}) {
    reports.clear();
    run(call);
    EXPECT_TRUE(ok) << call << ": " << lastReport();
    EXPECT_TRUE(reports.empty()) << call << ": " << lastReport();
  }
  for (const Text& entry : builtins::input::heldInput().entries()) ADD_FAILURE() << toUtf8(entry);
}

TEST_F(InputFunctions, KeyDownIsHeldUntilItsUp) {
  run("KBD(VK_SHIFT, DOWN)");
  run("KBD(65, DOWN)");
  run("KBD(65, DOWN)");
  EXPECT_EQ(builtins::input::heldInput().entries(), (std::vector<Text>{u"KBD16", u"KBD65"}));
  run("KBD(VK_SHIFT, UP)");
  run("KBD(65)");
  EXPECT_TRUE(builtins::input::heldInput().entries().empty());
}

TEST_F(InputFunctions, TheEndOfARunLetsGoOfWhatIsHeld) {
  run("KBD(VK_CONTROL, DOWN)");
  run("KBD(128512, DOWN)");
  ASSERT_EQ(builtins::input::heldInput().entries().size(), 2u);
  builtins::endFamilyRuns();
  EXPECT_TRUE(builtins::input::heldInput().entries().empty());
}

// The flag that makes the next GETID wait longer: a left click or Enter on
// the main script may open a window, a right click leaves it cleared;
// script threads leave it alone.
TEST_F(InputFunctions, RecentActionFollowsTheMainScriptsClicksAndEnter) {
  builtins::InputClock mainClock;
  clock = &mainClock;
  struct Case {
    const char* call;
    bool before, after;
  } cases[] = {
      {"BTN(LEFT, CLICK, 5, 5)", false, true},   {"BTN(LEFT, DOWN, 5, 5)", false, false},
      {"BTN(LEFT, UP, 5, 5)", false, true},      {"BTN(RIGHT, CLICK, 5, 5)", true, false},
      {"BTN(MIDDLE, CLICK, 5, 5)", false, false}, {"KBD(VK_RETURN)", false, true},
      {"KBD(901, UP)", false, true},             {"KBD(VK_RETURN, DOWN)", false, false},
      {"KBD(VK_A)", false, false},               {"BTN(LEFT, CLICK, -5, 5)", false, false},
  };
  for (const auto& c : cases) {
    if (c.before) builtins::windows::markRecentAction();
    else builtins::windows::clearRecentAction();
    run(c.call);
    EXPECT_EQ(builtins::windows::recentAction(), c.after) << c.call;
  }
  clock = nullptr;
  frame.threadSlot = 3;
  builtins::windows::clearRecentAction();
  run("BTN(LEFT, CLICK, 5, 5)");
  run("KBD(VK_RETURN)");
  EXPECT_FALSE(builtins::windows::recentAction());
  frame.threadSlot = 0;
}
#endif

#ifndef _WIN32
TEST_F(InputFunctions, GetKeyStateIsFalseWithoutAKeyboard) {
  for (const char* call : {"GETKEYSTATE(VK_LBUTTON)", "GETKEYSTATE(VK_A)", "GETKEYSTATE(TGL_NUMLOCK)", "GETKEYSTATE(901)"}) {
    Value result = run(call);
    ASSERT_TRUE(ok) << call;
    EXPECT_EQ(result.kind(), Kind::Boolean) << call;
    EXPECT_EQ(result.integerPayload(), 0) << call;
  }
}

#endif

// A stop during the wait before a press means the press is not sent: the
// user asked for the run to end, not for one more click or key.
TEST_F(InputFunctions, AStopDuringTheWaitSendsNothing) {
  runControl().setStopLevel(1);
  run("KBD(VK_SHIFT, DOWN, 5000)");
  run("BTN(LEFT, DOWN, 5, 5, 5000)");
  runControl().setStopLevel(0);
  EXPECT_TRUE(builtins::input::heldInput().entries().empty());
}

TEST_F(InputFunctions, MouseOriginIsKeptPerThread) {
  run("MOUSEORG(3, MORG_CLIENT, MORG_BACK)");
  const auto& origin = automationContext(0).mouse;
  EXPECT_EQ(origin.target, 3);
  EXPECT_EQ(origin.mode, OriginMode::Client);
  EXPECT_EQ(origin.captureKind, 2);
  run("MOUSEORG(-1, 0, 0)");  // changes nothing
  EXPECT_EQ(origin.target, 3);
  EXPECT_EQ(origin.mode, OriginMode::Client);
  frame.threadSlot = 5;
  run("MOUSEORG(7)");
  EXPECT_EQ(automationContext(5).mouse.target, 7);
  EXPECT_EQ(origin.target, 3);
  frame.threadSlot = 0;
  run("MOUSEORG(0)");
  EXPECT_EQ(origin.target, 0);
  EXPECT_EQ(origin.mode, OriginMode::Window);
}

// A direct target that is no window must not fall back to the screen: the
// actions are dropped.
TEST_F(InputFunctions, ADirectTargetThatIsNoWindowDropsTheActions) {
  run("MOUSEORG(12345, MORG_DIRECT)");
  const auto& origin = automationContext(0).mouse;
  EXPECT_EQ(origin.mode, OriginMode::Direct);
  EXPECT_EQ(origin.target, -1);
  run("KBD(65, DOWN)");
  run("BTN(LEFT, DOWN, 5, 5)");
  EXPECT_TRUE(ok);
  EXPECT_TRUE(builtins::input::heldInput().entries().empty());
}

TEST(InputMessages, TouchLimitInBothLanguages) {
  using builtins::input::InputMessage;
  EXPECT_EQ(toUtf8(builtins::input::inputMessage(InputMessage::TouchLimit, false)), "Multi-touch is up to 2 points");
  EXPECT_EQ(toUtf8(builtins::input::inputMessage(InputMessage::TouchLimit, true)), "マルチタッチは ２点までです");
}

}  // namespace
}  // namespace vorn::testing
