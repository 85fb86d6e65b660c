// The direct-mode wait for the user's own Shift, Ctrl or Alt: keys the
// script holds are not the user's, and a stop ends the wait.
#include <gtest/gtest.h>
#include <set>
#include "builtins/input/modifier_wait.h"

namespace vorn::testing {
namespace {

using namespace builtins::input;

class FakeKeyboard : public ModifierProbe {
 public:
  bool keyDown(int32_t virtualKey) override { return down.count(virtualKey) != 0; }
  bool stopRequested() override { return steps >= stopAfter; }
  void step() override {
    ++steps;
    if (steps == releaseAfter) down.clear();
  }
  std::set<int32_t> down;
  int steps = 0;
  int stopAfter = 1000000;
  int releaseAfter = -1;
};

TEST(ModifierWait, WaitsUntilTheUserLetsGo) {
  FakeKeyboard keyboard;
  HeldInput held;
  keyboard.down = {17};
  keyboard.releaseAfter = 3;
  EXPECT_TRUE(waitForUserModifiers(keyboard, held));
  EXPECT_EQ(keyboard.steps, 3);
}

// A Shift the script left down through the queue would otherwise hold every
// direct post for ever.
TEST(ModifierWait, KeysTheScriptHoldsAreNotTheUsers) {
  struct Case {
    int32_t downKey;      // generic code the keyboard reports
    int32_t scriptKey;    // what KBD pressed
    uintptr_t window;     // 0: through the queue
    bool waits;
  } cases[] = {
      {16, 16, 0, false}, {16, 160, 0, false}, {16, 161, 0, false}, {17, 163, 0, false}, {18, 164, 0, false},
      {16, 17, 0, true},  // the script holds Ctrl, the user Shift
      {16, 16, 0x500, true},  // a direct-mode Shift is only state
      {18, 0, 0, true},
  };
  for (const auto& c : cases) {
    FakeKeyboard keyboard;
    HeldInput held;
    keyboard.down = {c.downKey};
    if (c.scriptKey) held.press({true, Button::Left, c.scriptKey, c.window});
    EXPECT_EQ(userHoldsModifier(keyboard, held), c.waits) << c.downKey << " held " << c.scriptKey;
  }
}

TEST(ModifierWait, AStopEndsTheWait) {
  FakeKeyboard keyboard;
  HeldInput held;
  keyboard.down = {16, 17, 18};
  keyboard.stopAfter = 4;
  EXPECT_FALSE(waitForUserModifiers(keyboard, held));
  EXPECT_EQ(keyboard.steps, 4);
}

TEST(ModifierWait, NothingHeldNoWait) {
  FakeKeyboard keyboard;
  HeldInput held;
  keyboard.down = {65, 91};
  EXPECT_TRUE(waitForUserModifiers(keyboard, held));
  EXPECT_EQ(keyboard.steps, 0);
}

}  // namespace
}  // namespace vorn::testing
