// Setting, suspending and lifting the input lock, over a system that
// records what it was asked to do.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "builtins/input/lock_state.h"

namespace vorn::builtins::input {
namespace {

class RecordingSystem : public LockSystem {
 public:
  std::vector<std::string> calls;
  std::set<int32_t> down;  // keys held; a click releases one
  bool blockWorks = true;

  void pumpSteps(int32_t) override {}
  void readAllKeyStates() override {}
  bool keyIsDown(int32_t key) override { return down.count(key) > 0; }
  void clickKey(int32_t key) override {
    calls.push_back("click " + std::to_string(key));
    down.erase(key);
  }
  bool blockInput(bool block) override {
    calls.push_back(block ? "block" : "unblock");
    return blockWorks;
  }
  void installHooks(bool keyboard, bool mouse, uintptr_t window) override {
    calls.push_back(std::string("hooks") + (keyboard ? " keyboard" : "") + (mouse ? " mouse" : "") +
                    (window ? " window " + std::to_string(window) : ""));
  }
  void removeHooks() override { calls.push_back("unhook"); }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST(InputLockState, SetAndRelease) {
  RecordingSystem system;
  LockState lock(system);
  lock.set(LockMode::Block, 0, 0);
  EXPECT_EQ(system.take(), (Calls{"block"}));
  // A second lock lifts the first before it comes.
  lock.set(LockMode::Hooks, 7, kLockKeyboard);
  EXPECT_EQ(system.take(), (Calls{"unblock", "hooks keyboard window 7"}));
  lock.set(LockMode::Hooks, 0, kLockMouse);
  EXPECT_EQ(system.take(), (Calls{"unhook", "hooks mouse"}));
  lock.release();
  EXPECT_EQ(system.take(), (Calls{"unhook"}));
  lock.release();
  EXPECT_EQ(system.take(), Calls{});
  EXPECT_EQ(lock.mode(), LockMode::None);
}

// Where BlockInput is refused the lock does nothing and raises nothing;
// releasing it still asks the system once.
TEST(InputLockState, BlockRefused) {
  RecordingSystem system;
  system.blockWorks = false;
  LockState lock(system);
  lock.set(LockMode::Block, 0, 0);
  lock.release();
  EXPECT_EQ(system.take(), (Calls{"block", "unblock"}));
}

TEST(InputLockState, HeldKeysReleasedFirst) {
  RecordingSystem system;
  system.down = {16, 65, 145, 146};
  LockState lock(system);
  lock.set(LockMode::Hooks, 0, 0);
  // Key 146 is past the keys a lock releases.
  EXPECT_EQ(system.take(), (Calls{"click 16", "click 65", "click 145", "hooks keyboard mouse"}));
}

TEST(InputLockState, SuspensionsNest) {
  RecordingSystem system;
  LockState lock(system);
  lock.set(LockMode::Hooks, 0, 0);
  system.take();
  lock.suspend();
  lock.suspend();
  EXPECT_EQ(system.take(), (Calls{"unhook"}));
  lock.resume();
  EXPECT_EQ(system.take(), Calls{});
  lock.resume();
  EXPECT_EQ(system.take(), (Calls{"hooks keyboard mouse"}));
  // An unpaired resume changes nothing.
  lock.resume();
  EXPECT_EQ(system.take(), Calls{});
  EXPECT_TRUE(lock.inForce());
}

TEST(InputLockState, ChangesWhileSuspended) {
  struct Case { const char* what; void (*change)(LockState&); Calls afterResume; };
  const Case cases[] = {
      {"a new lock waits for the resume", [](LockState& l) { l.set(LockMode::Block, 0, 0); }, {"block"}},
      {"a release holds", [](LockState& l) { l.release(); }, {}},
      {"the emergency release holds", [](LockState& l) { l.emergencyReleased(); }, {}},
  };
  for (const auto& c : cases) {
    RecordingSystem system;
    LockState lock(system);
    lock.set(LockMode::Hooks, 0, 0);
    lock.suspend();
    system.take();
    c.change(lock);
    lock.resume();
    EXPECT_EQ(system.take(), c.afterResume) << c.what;
  }
}

// After Ctrl+Alt+Delete removed the hooks, a pause and resume (a dialog,
// SCKEY with Alt) must not lock the user out again.
TEST(InputLockState, EmergencyReleaseIsFinal) {
  RecordingSystem system;
  LockState lock(system);
  lock.set(LockMode::Hooks, 0, 0);
  lock.emergencyReleased();
  system.take();
  lock.suspend();
  lock.resume();
  lock.release();
  EXPECT_EQ(system.take(), Calls{});
  EXPECT_EQ(lock.mode(), LockMode::None);
}

TEST(InputLockState, ResetEndsSuspensions) {
  RecordingSystem system;
  LockState lock(system);
  lock.set(LockMode::Block, 0, 0);
  lock.suspend();
  lock.reset();
  EXPECT_EQ(lock.suspensions(), 0);
  lock.set(LockMode::Hooks, 0, 0);
  EXPECT_TRUE(lock.inForce());
  lock.reset();
  EXPECT_EQ(system.take(), (Calls{"block", "unblock", "hooks keyboard mouse", "unhook"}));
}

}  // namespace
}  // namespace vorn::builtins::input

namespace vorn::builtins::input {
namespace {

// Applying a lock pumps messages first; a change that arrives in that pump
// (a script thread's, carried over) is the one that holds.
class ReenteringSystem : public RecordingSystem {
 public:
  LockState* lock = nullptr;
  void (*duringPump)(LockState&) = nullptr;
  void pumpSteps(int32_t) override {
    if (auto change = std::exchange(duringPump, nullptr)) change(*lock);
  }
};

TEST(InputLockState, ChangeDuringApply) {
  struct Case { const char* what; void (*change)(LockState&); Calls calls; LockMode mode; bool inForce; };
  const Case cases[] = {
      {"released", [](LockState& l) { l.release(); }, {}, LockMode::None, false},
      {"suspended", [](LockState& l) { l.suspend(); }, {}, LockMode::Hooks, false},
      {"another lock", [](LockState& l) { l.set(LockMode::Block, 0, 0); }, {"block"}, LockMode::Block, true},
  };
  for (const auto& c : cases) {
    ReenteringSystem system;
    LockState lock(system);
    system.lock = &lock;
    system.duringPump = c.change;
    lock.set(LockMode::Hooks, 0, 0);
    EXPECT_EQ(system.take(), c.calls) << c.what;
    EXPECT_EQ(lock.mode(), c.mode) << c.what;
    EXPECT_EQ(lock.inForce(), c.inForce) << c.what;
  }
}

}  // namespace
}  // namespace vorn::builtins::input
