// The few facts about top-level windows the window-ID table needs. The host
// build has no windows: nothing is a window and there is no foreground one.
#pragma once
#include <cstdint>

namespace vorn::platform {

bool isWindowHandle(uintptr_t handle);
uintptr_t foregroundWindowHandle();

}  // namespace vorn::platform
