/*
 * Looks up the program's own windows through the run services' window provider; without a provider
 * every lookup answers 0 and no window counts as the program's.
 */
#include "builtins/windows/program_windows.h"

namespace vorn::builtins::windows {

uintptr_t programWindow(const RunServices& services, ProgramWindow which) {
  return services.windows ? services.windows->programWindow(which) : 0;
}

bool isProgramWindow(const RunServices& services, uintptr_t window) {
  if (window == 0 || !services.windows) return false;
  for (ProgramWindow which : {ProgramWindow::Main, ProgramWindow::Log, ProgramWindow::Stop, ProgramWindow::Application})
    if (services.windows->programWindow(which) == window) return true;
  return false;
}

}  // namespace vorn::builtins::windows
