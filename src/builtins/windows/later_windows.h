// Program windows other families own: the balloons (one per thread slot,
// from the dialogs) and the HTML form windows, which other parts of the
// program will bring. A window that does not exist answers 0, and its
// special GETID title -1.
#pragma once
#include <cstdint>

namespace vorn::builtins::windows {

enum class LaterWindow : uint8_t { Balloon, Form, Form2, Schedule };

// 0: the program has no such window (yet).
uintptr_t laterProgramWindow(LaterWindow which, int32_t threadSlot);

}  // namespace vorn::builtins::windows
