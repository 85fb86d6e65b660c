// The host build has no windows.
#include "builtins/windows/point_window.h"

namespace vorn::builtins::windows {

uintptr_t topLevelWindowAt(int32_t, int32_t) { return 0; }

}  // namespace vorn::builtins::windows
