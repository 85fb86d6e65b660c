/*
 * Keeps one context per script slot in a static array, plus one extra element. Every slot number
 * outside 0..64 lands on that extra, shared element.
 */
#include "builtins/windows/automation_context.h"
#include <array>

namespace vorn::builtins::windows {

namespace {
std::array<AutomationContext, kAutomationSlots + 1> contexts;
}

AutomationContext& automationContext(int32_t threadSlot) {
  return threadSlot >= 0 && threadSlot < kAutomationSlots ? contexts[static_cast<size_t>(threadSlot)]
                                                          : contexts[kAutomationSlots];
}

void resetAutomationContexts() {
  // Assigning a default-constructed context clears the title text and the mouse origin along with
  // the numbers.
  for (AutomationContext& context : contexts) context = AutomationContext();
}

}  // namespace vorn::builtins::windows
