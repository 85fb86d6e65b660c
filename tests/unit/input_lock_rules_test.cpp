// What the input lock's hooks let through, and when the user's
// Ctrl+Alt+Delete lifts the lock.
#include <gtest/gtest.h>
#include <vector>
#include "builtins/input/lock_rules.h"

namespace vorn::builtins::input {
namespace {

using namespace hook_message;
// Key codes for the emergency combination. Both the left Ctrl value and the right Ctrl value count
// towards it, as the EmergencyRelease cases show.
constexpr uint32_t kCtrl = 162, kRightCtrl = 163, kAlt = 164, kDelete = 46, kKeyA = 65;
// Two distinct window handles: kLocked is the window a lock names, and kOther is any other window.
// A locked value of 0 instead locks every window.
constexpr uintptr_t kLocked = 0x100, kOther = 0x200;
constexpr HookVerdict P = HookVerdict::Pass, S = HookVerdict::Swallow;

// With every window locked, each user key is swallowed, key-ups and system keys included. With one
// window locked, a user key is swallowed only while that window is in front. A key the script
// injected (the third event field) passes in every case here, and no single key here reports the
// emergency release.
TEST(InputLockRules, KeyVerdicts) {
  struct Case { const char* what; uintptr_t locked; KeyHookEvent event; uintptr_t foreground; HookVerdict verdict; };
  const Case cases[] = {
      {"user key, every window locked", 0, {kKeyDown, kKeyA, false}, kOther, S},
      {"user key up, every window locked", 0, {kKeyUp, kKeyA, false}, kOther, S},
      {"system key, every window locked", 0, {kSysKeyDown, kAlt, false}, kOther, S},
      {"the script's key", 0, {kKeyDown, kKeyA, true}, kOther, P},
      {"locked window in front", kLocked, {kKeyDown, kKeyA, false}, kLocked, S},
      {"another window in front", kLocked, {kKeyDown, kKeyA, false}, kOther, P},
      {"the script's key to the locked window", kLocked, {kKeyDown, kKeyA, true}, kLocked, P},
  };
  for (const auto& c : cases) {
    // A fresh HookRules per case, so no key held in an earlier case counts towards the
    // combination.
    HookRules rules;
    rules.start(c.locked);
    const HookRules::KeyOutcome outcome = rules.onKey(c.event, c.foreground);
    EXPECT_EQ(outcome.verdict, c.verdict) << c.what;
    EXPECT_FALSE(outcome.emergencyRelease) << c.what;
  }
}

// A sequence of user keys: the step at which the release comes (-1: never).
TEST(InputLockRules, EmergencyRelease) {
  // releaseAt is the index of the first key whose outcome reports emergencyRelease.
  struct Case { const char* what; std::vector<KeyHookEvent> keys; int releaseAt; };
  const Case cases[] = {
      {"ctrl, alt, delete", {{kKeyDown, kCtrl}, {kSysKeyDown, kAlt}, {kKeyDown, kDelete}}, 2},
      {"any order, right ctrl", {{kKeyDown, kDelete}, {kKeyDown, kRightCtrl}, {kSysKeyDown, kAlt}}, 2},
      {"a released key does not count",
       {{kKeyDown, kCtrl}, {kKeyUp, kCtrl}, {kSysKeyDown, kAlt}, {kKeyDown, kDelete}}, -1},
      {"released and pressed again",
       {{kKeyDown, kCtrl}, {kKeyUp, kCtrl}, {kSysKeyDown, kAlt}, {kKeyDown, kDelete}, {kKeyDown, kCtrl}}, 4},
      // The script's own keys are no user at the keyboard.
      {"injected keys do not count", {{kKeyDown, kCtrl, true}, {kSysKeyDown, kAlt, true}, {kKeyDown, kDelete}}, -1},
      {"two of three", {{kKeyDown, kCtrl}, {kSysKeyDown, kAlt}, {kKeyDown, kKeyA}}, -1},
  };
  for (const auto& c : cases) {
    HookRules rules;
    // Every window is locked, so the foreground handle passed below plays no part in these
    // verdicts.
    rules.start(0);
    int releasedAt = -1;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      const HookRules::KeyOutcome outcome = rules.onKey(c.keys[i], kOther);
      // Only the first step that reports the release is kept, so a later step reporting it again
      // does not change the result.
      if (outcome.emergencyRelease && releasedAt < 0) releasedAt = static_cast<int>(i);
    }
    EXPECT_EQ(releasedAt, c.releaseAt) << c.what;
  }
}

// Each lock starts with no key counted as held.
TEST(InputLockRules, StartForgetsHeldKeys) {
  // Ctrl and Alt go down under one lock. start then begins a new lock, so a Delete on its own must
  // not complete the combination from keys held before it.
  HookRules rules;
  rules.start(0);
  (void)rules.onKey({kKeyDown, kCtrl}, kOther);
  (void)rules.onKey({kSysKeyDown, kAlt}, kOther);
  rules.start(0);
  EXPECT_FALSE(rules.onKey({kKeyDown, kDelete}, kOther).emergencyRelease);
}

// One mouse message in a sequence: at is what the window lookup callback returns, and markAfter is
// the expected outsidePress() once the step is done.
struct MouseStep {
  uint32_t message;
  uintptr_t at;  // top-level window under the point
  bool injected;
  HookVerdict verdict;
  bool markAfter;
};

// Under a one-window lock, moves pass and presses over the locked window are swallowed, while a
// press elsewhere passes and sets the outside-press mark. The mark survives a release outside and
// a right press over the locked window. A left release over the locked window passes while the
// mark is set and clears it, after which clicks there are swallowed again.
TEST(InputLockRules, MouseVerdicts) {
  struct Case { const char* what; uintptr_t locked; std::vector<MouseStep> steps; };
  const Case cases[] = {
      {"every window: all swallowed", 0,
       {{kMouseMove, kOther, false, S, false}, {kLeftDown, kOther, false, S, false}, {kWheel, kLocked, false, S, false}}},
      {"every window: the script's pass", 0, {{kLeftDown, kOther, true, P, false}, {kLeftUp, kOther, true, P, false}}},
      {"moves pass over the locked window", kLocked,
       {{kMouseMove, kLocked, false, P, false}, {kNcMouseMove, kLocked, false, P, false}}},
      {"a click on the locked window", kLocked,
       {{kLeftDown, kLocked, false, S, false}, {kLeftUp, kLocked, false, S, false}}},
      {"a click elsewhere", kLocked,
       {{kLeftDown, kOther, false, P, true}, {kLeftUp, kOther, false, P, true}}},
      // A drag from outside ends over the locked window: its release must
      // arrive, or the other program keeps the button down.
      {"a press outside released over the locked window", kLocked,
       {{kLeftDown, kOther, false, P, true}, {kLeftUp, kLocked, false, P, false}, {kLeftDown, kLocked, false, S, false},
        {kLeftUp, kLocked, false, S, false}}},
      {"only the left release clears the mark", kLocked,
       {{kRightDown, kOther, false, P, true}, {kRightDown, kLocked, false, S, true}, {kLeftUp, kLocked, false, P, false}}},
      {"the script's click on the locked window", kLocked, {{kLeftDown, kLocked, true, P, false}}},
  };
  for (const auto& c : cases) {
    HookRules rules;
    rules.start(c.locked);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const MouseStep& step = c.steps[i];
      bool asked = false;
      // onMouse reaches the top-level window only through this callback, and asked records whether
      // it was called.
      const HookVerdict verdict = rules.onMouse({step.message, step.injected}, [&] {
        asked = true;
        return step.at;
      });
      EXPECT_EQ(verdict, step.verdict) << c.what << " step " << i;
      EXPECT_EQ(rules.outsidePress(), step.markAfter) << c.what << " step " << i;
      // The climb to the top-level window is the costly part: a move or a
      // lock of every window must not ask for it.
      if (step.injected || !c.locked || step.message == kMouseMove || step.message == kNcMouseMove) {
        EXPECT_FALSE(asked) << c.what << " step " << i;
      }
    }
  }
}

// A kind of 0 locks both devices; otherwise the kLockKeyboard and kLockMouse bits choose one
// device or both.
TEST(InputLockRules, Kinds) {
  struct Case { int32_t kind; bool keyboard, mouse; };
  const Case cases[] = {{0, true, true}, {kLockKeyboard, true, false}, {kLockMouse, false, true},
                        {kLockKeyboard | kLockMouse, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(kindLocksKeyboard(c.kind), c.keyboard) << c.kind;
    EXPECT_EQ(kindLocksMouse(c.kind), c.mouse) << c.kind;
  }
}

}  // namespace
}  // namespace vorn::builtins::input
