#include "builtins/input/input_lock.h"
#include "builtins/input/lock_state.h"
#include "builtins/input/lock_system.h"
#include "platform/main_thread.h"

namespace vorn::builtins::input {

namespace {

// The hooks run on the main thread's message loop: the state is the main
// thread's alone, so changes from script threads are carried over there.
LockState& state() {
  static LockState lock(lockSystem());
  return lock;
}

}  // namespace

void suspendInputLock() {
  platform::runOnMainThread([] { state().suspend(); });
}

void resumeInputLock() {
  platform::runOnMainThread([] { state().resume(); });
}

void setInputLock(LockMode mode, uintptr_t lockedWindow, int32_t kind) {
  platform::runOnMainThread([&] { state().set(mode, lockedWindow, kind); });
}

void releaseInputLock() {
  platform::runOnMainThread([] { state().release(); });
}

void resetInputLock() {
  platform::runOnMainThread([] { state().reset(); });
}

void inputLockEmergencyReleased() { state().emergencyReleased(); }

LockMode inputLockMode() { return state().mode(); }

}  // namespace vorn::builtins::input
