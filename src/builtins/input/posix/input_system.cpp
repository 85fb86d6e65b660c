// The host build has no windows and no input queue: nothing is sent, no key
// is down, and touch is not there.
#include "builtins/input/input_system.h"

namespace vorn::builtins::input {

namespace {
class NoTouch : public TouchInjector {
 public:
  bool initialise() override { return false; }
  void inject(std::span<const TouchPoint>) override {}
  void sleep(uint32_t) override {}
  bool stopRequested() override { return true; }
};
}  // namespace

bool systemSwapsButtons() { return false; }
bool isMinimizedWindow(uintptr_t) { return false; }
void setCursor(int32_t, int32_t) {}
Point cursorPosition() { return {}; }
bool asyncKeyActive(int32_t) { return false; }
bool asyncKeyDown(int32_t) { return false; }
bool keyToggled(int32_t) { return false; }
bool foregroundImeOpen() { return false; }
void postMouseMove(uintptr_t, uint32_t, int32_t, int32_t) {}
void sendMouseEvent(BuiltinCall&, MouseEvent, int32_t, uintptr_t, int32_t, int32_t) {}
void sendKeyEvent(BuiltinCall&, int32_t, bool, bool, uintptr_t) {}
void releaseHeldEntry(const HeldEntry&) {}
TouchInjector& touchInjector(BuiltinCall*) {
  static NoTouch none;
  return none;
}
void sendShortcut(BuiltinCall&, uintptr_t, const std::vector<int32_t>&) {}

}  // namespace vorn::builtins::input
