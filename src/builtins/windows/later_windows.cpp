/*
 * Only the balloon window is resolved, through the dialog system for the given thread slot; other
 * kinds, and a missing dialog system, answer 0.
 */
#include "builtins/windows/later_windows.h"
#include "builtins/dialogs/dialog_system.h"

namespace vorn::builtins::windows {

uintptr_t laterProgramWindow(LaterWindow which, int32_t threadSlot) {
  if (which == LaterWindow::Balloon) {
    dialogs::DialogSystem* system = dialogs::dialogSystem();
    return system ? system->balloonWindow(threadSlot) : 0;
  }
  return 0;
}

}  // namespace vorn::builtins::windows
