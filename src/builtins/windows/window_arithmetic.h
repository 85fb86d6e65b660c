// The arithmetic of placing windows and numbering monitors, kept apart from
// the calls that act on it so tables test it.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "builtins/windows/window_geometry.h"

namespace vorn::builtins::windows {

struct Placement {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool noMove = false, noSize = false;
};

// Where to put the window rectangle so the visible frame lands at x, y with
// width, height: the invisible borders (window rectangle less frame) are
// added around it, half each side horizontally and the rest at the bottom.
// A frame larger than the rectangle (no borders known) adds nothing.
Placement compensatedPlacement(const Placement& wanted, const ScreenRect& window, const ScreenRect& frame);

// ACW's flags from its arguments and the frame now: an omitted coordinate
// or the same corner is no move; a size not positive or the same is no size.
Placement acwPlacement(std::optional<int32_t> x, std::optional<int32_t> y, int32_t width, int32_t height,
                       const ScreenRect& frame);

// Monitors as scripts number them: the primary first, the others in the
// system's order. `primary` is the system index of the primary monitor.
// -1 when the number names no monitor.
int32_t systemMonitorIndex(int32_t scriptNumber, int32_t primary, int32_t count);
int32_t scriptMonitorNumber(int32_t systemIndex, int32_t primary, int32_t count);

// Where the executable path of a process comes from: the process's own
// module list, or (a 64-bit process seen from this 32-bit program) the
// system's management query.
enum class PathSource : uint8_t { Module, ManagementQuery };
bool is64BitProcess(bool systemIs64Bit, bool processEmulated);
PathSource pathSource(bool systemIs64Bit, bool processEmulated);

// ACW's wait on the main thread: the wait less the time already spent
// since the last call; positive waits that long, -9..0 yields once.
enum class AcwWait : uint8_t { None, Yield, Sleep };
AcwWait acwWaitKind(int64_t remainingMs);

}  // namespace vorn::builtins::windows
