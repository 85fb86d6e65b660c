// The host build has no windows: every search is empty and every action
// does nothing.
#include "builtins/windows/window_system.h"

namespace vorn::builtins::windows {

void takeSnapshot(uintptr_t, const RunServices&, const std::function<bool()>&, Snapshot& out, bool) {
  // Cleared, so a caller's snapshot is empty rather than left over from an earlier search.
  out.clear();
}
bool windowVisible(uintptr_t) { return false; }
Text windowClass(uintptr_t) { return Text(); }
uintptr_t windowAtCursor() { return 0; }
bool cursorPosition(int32_t&, int32_t&) { return false; }
void showWindow(uintptr_t, ShowCommand) {}
void placeWindow(uintptr_t, const Placement&) {}
void postCloseCommand(uintptr_t, bool) {}
void setTopmost(uintptr_t, WindowCommand) {}
void postWindowMessage(uintptr_t, uint32_t, int64_t, int64_t) {}
Value statusItem(uintptr_t window, int32_t item) {
  // Item 18 answers the integer 0 and every other item false, as the win32 version does for a zero
  // handle.
  return item == 18 ? Value::integer(0) : Value::boolean(false);
}
std::vector<MonitorFacts> listMonitors() { return {}; }
// -1: the window is on no listed monitor.
int32_t monitorOfWindow(uintptr_t, const std::vector<MonitorFacts>&) { return -1; }

}  // namespace vorn::builtins::windows
