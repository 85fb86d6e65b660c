// No windows on the host build.
#include "platform/window_handles.h"

namespace vorn::platform {

bool isWindowHandle(uintptr_t) { return false; }
uintptr_t foregroundWindowHandle() { return 0; }

}  // namespace vorn::platform
