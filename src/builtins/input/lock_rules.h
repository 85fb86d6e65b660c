// What the input lock decides, apart from the system: which hooks a lock
// installs, what its hooks let through, and when the user's emergency
// release (Ctrl+Alt+Delete held together) lifts it. Only the main thread,
// whose message loop runs the hooks, touches these.
#pragma once
#include <cstdint>
#include <functional>

namespace vorn::builtins::input {

enum class LockMode : uint8_t { None, Block, Hooks };

// LOCKHARDEX's kinds (LOCK_KEYBOARD, LOCK_MOUSE); 0 locks both.
constexpr int32_t kLockKeyboard = 1;
constexpr int32_t kLockMouse = 2;
bool kindLocksKeyboard(int32_t kind);
bool kindLocksMouse(int32_t kind);

// The window messages the low-level hooks report.
namespace hook_message {
constexpr uint32_t kKeyDown = 0x0100, kKeyUp = 0x0101, kSysKeyDown = 0x0104, kSysKeyUp = 0x0105;
constexpr uint32_t kMouseMove = 0x0200, kLeftDown = 0x0201, kLeftUp = 0x0202, kRightDown = 0x0204,
                   kNcMouseMove = 0x00A0, kWheel = 0x020A;
}  // namespace hook_message

enum class HookVerdict : uint8_t { Pass, Swallow };

// One event as a low-level hook sees it. `injected`: it carries the
// program's own marker (dwExtraInfo 1), so it is the script's input.
struct KeyHookEvent {
  uint32_t message = 0;
  uint32_t virtualKey = 0;
  bool injected = false;
};
struct MouseHookEvent {
  uint32_t message = 0;
  bool injected = false;
};

// The hooks' state for one applied lock.
class HookRules {
 public:
  // A lock of every window (`lockedWindow` 0) or of one top-level window.
  void start(uintptr_t lockedWindow);

  struct KeyOutcome {
    HookVerdict verdict = HookVerdict::Pass;
    bool emergencyRelease = false;  // remove both hooks now
  };
  KeyOutcome onKey(const KeyHookEvent& event, uintptr_t foreground);
  // `windowAtPoint` gives the top-level window under the event's point; it
  // is asked only when the decision needs it.
  HookVerdict onMouse(const MouseHookEvent& event, const std::function<uintptr_t()>& windowAtPoint);

  bool outsidePress() const { return outsidePress_; }

 private:
  uintptr_t lockedWindow_ = 0;
  bool ctrlDown_ = false, altDown_ = false, deleteDown_ = false;
  bool outsidePress_ = false;
};

}  // namespace vorn::builtins::input
