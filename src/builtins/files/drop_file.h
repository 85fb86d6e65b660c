// DROPFILE: files dropped onto another program's window by OLE drag and
// drop, as a user dragging them from a file window would. The argument
// rules and the point arithmetic are portable; the shell and the drag live
// under win32/.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "builtins/dispatch.h"
#include "builtins/windows/window_geometry.h"

namespace vorn::builtins::files {

Status dropFile(BuiltinCall& call, Value& result);  // DROPFILE

// A point given by the script, client-relative.
struct DropPosition {
  double x = 0, y = 0;
};

struct DropRequest {
  std::optional<DropPosition> position;
  Text folder;  // empty: the process's current folder
  std::vector<Text> files;
};

// True when an evaluated argument counts as a coordinate: a 16- or 32-bit
// integer or a floating value.
bool isCoordinateValue(const Value& value);

// The expanded list (arguments 2 on) split into position, folder and
// files: the first two entries are the position when it was given; the
// file names are trimmed and the empty ones dropped; the folder is kept as
// it is.
DropRequest splitDropList(std::vector<Text> list, std::optional<DropPosition> position);

// Where on the screen the drop happens: from the visible frame's corner
// that lies the client size up and left of its bottom-right corner, the
// client centre or the given point, kept on the desktop and off a taskbar
// the window stands above. None when the given point lies beyond the
// client's width or height.
struct DropGeometry {
  windows::ScreenRect frame;
  int32_t clientWidth = 0, clientHeight = 0;
  windows::ScreenRect desktop;
  std::optional<windows::ScreenRect> taskbar;  // a shown taskbar
};
struct ScreenPoint {
  int32_t x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};
std::optional<ScreenPoint> dropPoint(const DropGeometry& geometry, std::optional<DropPosition> position);

// --- The system side (win32/, posix/) ---

// The window of the ID if it can take a drop: it exists and is shown. A
// minimized one is restored first. 0 otherwise.
uintptr_t dropTargetWindow(uintptr_t window);
// Steps on the calling (main) thread: shell data object, window forward,
// cursor there, the drag, cursor back. Empty on success, else the system's
// message.
Text dropOnWindow(uintptr_t window, const DropRequest& request, uintptr_t programMainWindow);

}  // namespace vorn::builtins::files
