// Program windows that other parts of the program will bring: the balloon
// windows and the HTML form windows. Until they exist the window functions
// see none, and their special GETID titles answer -1.
#pragma once
#include <cstdint>

namespace vorn::builtins::windows {

enum class LaterWindow : uint8_t { Balloon, Form, Form2, Schedule };

// 0: the program has no such window (yet).
uintptr_t laterProgramWindow(LaterWindow which, int32_t threadSlot);

}  // namespace vorn::builtins::windows
