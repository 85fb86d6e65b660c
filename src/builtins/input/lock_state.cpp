#include "builtins/input/lock_state.h"
#include "builtins/input/lock_rules.h"

namespace vorn::builtins::input {

namespace {
// Keys 0..145 (through Scroll Lock) are the ones a lock could catch held.
constexpr int32_t kLastHeldKey = 145;
}  // namespace

void LockState::set(LockMode mode, uintptr_t lockedWindow, int32_t kind) {
  lift();
  mode_ = mode;
  lockedWindow_ = lockedWindow;
  kind_ = kind;
  if (suspensions_ == 0) apply();
}

void LockState::release() {
  lift();
  mode_ = LockMode::None;
}

void LockState::suspend() {
  if (suspensions_++ == 0) lift();
}

void LockState::resume() {
  if (suspensions_ == 0) return;  // unpaired
  if (--suspensions_ == 0) apply();
}

void LockState::emergencyReleased() {
  inForce_ = false;
  mode_ = LockMode::None;
}

void LockState::reset() {
  lift();
  mode_ = LockMode::None;
  suspensions_ = 0;
}

// Keys the user held when the lock came would stay logically down (their
// release swallowed): each is released by the program first.
void LockState::releaseHeldKeys() {
  system_.pumpSteps(4);
  system_.readAllKeyStates();
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t key = 0; key <= kLastHeldKey; ++key)
      if (system_.keyIsDown(key)) {
        system_.clickKey(key);
        system_.keyIsDown(key);
      }
}

void LockState::apply() {
  if (mode_ == LockMode::None || inForce_) return;
  releaseHeldKeys();
  // Its pump may have run another lock change (a script thread's): that one
  // is what holds now.
  if (mode_ == LockMode::None || inForce_ || suspensions_ > 0) return;
  if (mode_ == LockMode::Block) {
    // Where BlockInput is refused (no rights, some systems) the lock does
    // nothing, without error.
    system_.blockInput(true);
  } else {
    system_.installHooks(kindLocksKeyboard(kind_), kindLocksMouse(kind_), lockedWindow_);
  }
  inForce_ = true;
}

void LockState::lift() {
  if (!inForce_) return;
  if (mode_ == LockMode::Block) system_.blockInput(false);
  else system_.removeHooks();
  inForce_ = false;
}

}  // namespace vorn::builtins::input
