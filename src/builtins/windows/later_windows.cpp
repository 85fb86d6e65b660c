#include "builtins/windows/later_windows.h"

namespace vorn::builtins::windows {

uintptr_t laterProgramWindow(LaterWindow, int32_t) { return 0; }

}  // namespace vorn::builtins::windows
