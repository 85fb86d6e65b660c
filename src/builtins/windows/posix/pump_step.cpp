/*
 * On the host a pump step only handles pending messages, and no button is ever latched.
 */
#include "builtins/windows/pump_step.h"
#include "platform/clock.h"

namespace vorn::builtins::windows {

void pumpSteps(int32_t count) {
  for (int32_t i = 0; i < count; ++i) platform::pumpMessages();
}
bool takeButtonLatch(MouseButton) { return false; }
void clearButtonLatches() {}

}  // namespace vorn::builtins::windows
