// The host build has no input to lock.
#include "builtins/input/lock_system.h"

namespace vorn::builtins::input {

namespace {
class NoLockSystem : public LockSystem {
 public:
  void pumpSteps(int32_t) override {}
  void readAllKeyStates() override {}
  bool keyIsDown(int32_t) override { return false; }
  void clickKey(int32_t) override {}
  bool blockInput(bool) override { return false; }
  void installHooks(bool, bool, uintptr_t) override {}
  void removeHooks() override {}
};
}  // namespace

LockSystem& lockSystem() {
  static NoLockSystem system;
  return system;
}

}  // namespace vorn::builtins::input
