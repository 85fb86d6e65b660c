// The host build has no windows; its desktop is the size tests expect of
// the one under Wine.
#include "builtins/windows/window_geometry.h"

namespace vorn::builtins::windows {

ScreenRect windowRect(uintptr_t) { return {}; }
ScreenRect visibleFrame(uintptr_t) { return {}; }
ScreenRect clientOnScreen(uintptr_t) { return {}; }
ScreenRect virtualDesktop() { return {0, 0, 1280, 1024}; }

}  // namespace vorn::builtins::windows
