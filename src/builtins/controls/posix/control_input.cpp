// The host build has no windows to act on.
#include "builtins/controls/control_input.h"

namespace vorn::builtins::controls {

void postClick(uintptr_t, int32_t, int32_t, uint32_t) {}
void focusControl(uintptr_t, uintptr_t, bool) {}
void sendSingleKey(uintptr_t, uintptr_t, uint16_t, bool) {}
void sendArrowPair(uintptr_t, uintptr_t, ArrowPair, bool, uintptr_t) {}

}  // namespace vorn::builtins::controls
