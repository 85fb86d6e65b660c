// The host build has no windows, so no window has controls.
#include "builtins/controls/control_collector.h"

namespace vorn::builtins::controls {

ControlList collectControls(uintptr_t, uint32_t, bool) { return {}; }

}  // namespace vorn::builtins::controls
