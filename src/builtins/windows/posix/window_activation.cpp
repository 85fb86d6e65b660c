/*
 * On the host no window belongs to this process, every window counts as responsive, and activation
 * does nothing.
 */
#include "builtins/windows/program_windows.h"
#include "builtins/windows/window_activation.h"

namespace vorn::builtins::windows {

bool isOwnProcessWindow(uintptr_t) { return false; }
bool waitResponsive(uintptr_t) { return true; }
void activateWindow(uintptr_t, Activation, uintptr_t) {}

}  // namespace vorn::builtins::windows
