// Direct mode posts keys and clicks that the receiver reads together with
// the keyboard's real modifiers: while the user holds Shift, Ctrl or Alt the
// post waits. Keys the script itself holds down through the system queue
// are not the user's, and a stop ends the wait.
#pragma once
#include <cstdint>
#include "builtins/input/held_input.h"

namespace vorn::builtins::input {

class ModifierProbe {
 public:
  virtual ~ModifierProbe() = default;
  virtual bool keyDown(int32_t virtualKey) = 0;
  virtual bool stopRequested() = 0;
  virtual void step() = 0;  // 20 pump steps and 20 ms
};

// True when some modifier is down that the script did not press.
bool userHoldsModifier(ModifierProbe& probe, const HeldInput& held);
// Waits while the user holds one; false when a stop ended the wait.
bool waitForUserModifiers(ModifierProbe& probe, const HeldInput& held);

}  // namespace vorn::builtins::input
