// What the window functions ask of the system, one call each. The Windows
// build answers from user32; the host build has no windows and answers
// "none": empty snapshots, no foreground window, FALSE, 0 and "".
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "builtins/run_services.h"
#include "builtins/windows/window_arithmetic.h"
#include "builtins/windows/window_rules.h"
#include "values/value.h"

namespace vorn::builtins::windows {

// The filtered windows in enumeration order: the top-level ones (parent 0)
// or every descendant of `parent`. The program's own windows are left out;
// `stop` true ends the enumeration where it stands. Each entry's process is
// read only `withProcess` (it costs a call per window).
void takeSnapshot(uintptr_t parent, const RunServices& services, const std::function<bool()>& stop, Snapshot& out,
                  bool withProcess = false);

bool windowVisible(uintptr_t window);
// The window's class name as registered ("" for no window).
Text windowClass(uintptr_t window);
// The window at the mouse cursor itself (a control, say); 0 for none.
uintptr_t windowAtCursor();
bool cursorPosition(int32_t& x, int32_t& y);

// SW_ commands ACW and CTRLWIN show windows with.
enum class ShowCommand : uint8_t { Hide, Show, Minimize, Maximize, Normal };
void showWindow(uintptr_t window, ShowCommand command);
// SetWindowPos on top of the order, with the placement's no-move and
// no-size flags.
void placeWindow(uintptr_t window, const Placement& placement);
// Puts the window's visible frame where `wanted` says (frame-compensated
// placement): ACW, and EXEC for the window it started.
void placeVisibleFrame(uintptr_t window, const Placement& wanted);

// CTRLWIN's commands past activation; anything else is posted as a message.
enum class WindowCommand : int32_t {
  Activate = 1, Close, Close2, Hide, Show, Minimize, Maximize, Normal, Topmost, NoTopmost, TopNoActivate
};
void postCloseCommand(uintptr_t window, bool quit);
void setTopmost(uintptr_t window, WindowCommand command);
void postWindowMessage(uintptr_t window, uint32_t message, int64_t wParam, int64_t lParam);

// One STATUS item of a window (0 when there is none); FALSE for items it
// does not know.
Value statusItem(uintptr_t window, int32_t item);

struct MonitorFacts {
  ScreenRect rect;
  bool primary = false;
  Text name;  // the display adapter's description
};
// The monitors in the system's order.
std::vector<MonitorFacts> listMonitors();
// The system index of the monitor that holds the window, -1 for none.
int32_t monitorOfWindow(uintptr_t window, const std::vector<MonitorFacts>& monitors);

}  // namespace vorn::builtins::windows
