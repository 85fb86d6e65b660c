#include "builtins/input/lock_rules.h"

namespace vorn::builtins::input {

namespace {
constexpr uint32_t kLeftControl = 162, kRightControl = 163, kLeftAlt = 164, kRightAlt = 165, kDelete = 46;
}  // namespace

// The kinds are bits: LOCK_KEYBOARD + LOCK_MOUSE locks both, as 0 does.
bool kindLocksKeyboard(int32_t kind) { return kind == 0 || (kind & kLockKeyboard) != 0; }
bool kindLocksMouse(int32_t kind) { return kind == 0 || (kind & kLockMouse) != 0; }

void HookRules::start(uintptr_t lockedWindow) {
  lockedWindow_ = lockedWindow;
  ctrlDown_ = altDown_ = deleteDown_ = false;
  outsidePress_ = false;
}

HookRules::KeyOutcome HookRules::onKey(const KeyHookEvent& event, uintptr_t foreground) {
  if (event.injected) return {};
  using namespace hook_message;
  const bool down = event.message == kKeyDown || event.message == kSysKeyDown;
  const bool up = event.message == kKeyUp || event.message == kSysKeyUp;
  if (down || up) {
    switch (event.virtualKey) {
      case kLeftControl: case kRightControl: ctrlDown_ = down; break;
      case kLeftAlt: case kRightAlt: altDown_ = down; break;
      case kDelete: deleteDown_ = down; break;
      default: break;
    }
  }
  if (ctrlDown_ && altDown_ && deleteDown_) {
    ctrlDown_ = altDown_ = deleteDown_ = false;
    return {HookVerdict::Pass, true};
  }
  if (lockedWindow_ && foreground != lockedWindow_) return {};
  return {HookVerdict::Swallow, false};
}

HookVerdict HookRules::onMouse(const MouseHookEvent& event, const std::function<uintptr_t()>& windowAtPoint) {
  if (event.injected) return HookVerdict::Pass;
  if (!lockedWindow_) return HookVerdict::Swallow;
  using namespace hook_message;
  if (event.message == kMouseMove || event.message == kNcMouseMove) return HookVerdict::Pass;
  if (windowAtPoint() != lockedWindow_) {
    // A press outside: its release may land on the locked window.
    outsidePress_ = true;
    return HookVerdict::Pass;
  }
  if (event.message == kLeftUp && outsidePress_) {
    outsidePress_ = false;
    return HookVerdict::Pass;
  }
  return HookVerdict::Swallow;
}

}  // namespace vorn::builtins::input
