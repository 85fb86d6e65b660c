// The host build has no windows: nothing prefers UI Automation, no controls.
#include "builtins/controls/which_control.h"

namespace vorn::builtins::controls {

WindowSearchFacts windowSearchFacts(uintptr_t) { return {}; }

}  // namespace vorn::builtins::controls
