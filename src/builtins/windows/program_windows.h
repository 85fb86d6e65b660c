// The program's own windows, which searches skip and waits never wait for.
#pragma once
#include <cstdint>
#include "builtins/run_services.h"

namespace vorn::builtins::windows {

// The handle of one of the program's windows, 0 where the program has none.
uintptr_t programWindow(const RunServices& services, ProgramWindow which);
// True for the log, main and STOP windows (and the balloons, once the
// program has them).
bool isProgramWindow(const RunServices& services, uintptr_t window);
// True for any window of this process.
bool isOwnProcessWindow(uintptr_t window);

}  // namespace vorn::builtins::windows
