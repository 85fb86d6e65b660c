// The input lock as the script set it (mode, window, kind) and whether it
// is in force now: suspensions lift it for a while, the run's end and the
// user's emergency release for good. The system work goes through
// `LockSystem`; main thread only (input_lock.h marshals).
#pragma once
#include <cstdint>
#include "builtins/input/lock_rules.h"

namespace vorn::builtins::input {

class LockSystem {
 public:
  virtual ~LockSystem() = default;
  virtual void pumpSteps(int32_t count) = 0;
  // Reads every key's state once, so keys pressed earlier read as not
  // pressed since.
  virtual void readAllKeyStates() = 0;
  virtual bool keyIsDown(int32_t virtualKey) = 0;
  // Presses and releases the key as the program's own input.
  virtual void clickKey(int32_t virtualKey) = 0;
  virtual bool blockInput(bool block) = 0;
  virtual void installHooks(bool keyboard, bool mouse, uintptr_t lockedWindow) = 0;
  virtual void removeHooks() = 0;
};

class LockState {
 public:
  explicit LockState(LockSystem& system) : system_(system) {}

  // LOCKHARD(TRUE) and LOCKHARDEX with arguments: any lock in force goes
  // first. While suspended the new lock waits for the last resume.
  void set(LockMode mode, uintptr_t lockedWindow, int32_t kind);
  void release();
  void suspend();
  void resume();
  // The hooks removed themselves on the user's Ctrl+Alt+Delete: the lock is
  // over, a later resume must not put it back.
  void emergencyReleased();
  // The run is over: no lock, no suspension left.
  void reset();

  LockMode mode() const { return mode_; }
  bool inForce() const { return inForce_; }
  int32_t suspensions() const { return suspensions_; }

 private:
  void apply();
  void lift();
  void releaseHeldKeys();

  LockSystem& system_;
  LockMode mode_{};
  uintptr_t lockedWindow_ = 0;
  int32_t kind_ = 0;
  int32_t suspensions_ = 0;
  bool inForce_ = false;
};

}  // namespace vorn::builtins::input
