// MUSCUR's reading of the mouse cursor's shape.
#pragma once
#include <cstdint>

namespace vorn::builtins::input {

// The cursor the window under the mouse shows: its 1-based place among the
// 16 standard cursors (APPSTARTING, ARROW, CROSS, HAND, HELP, IBEAM, ICON,
// NO, SIZE, SIZEALL, SIZENESW, SIZENS, SIZENWSE, SIZEWE, UPARROW, WAIT),
// else its handle value negated (0 where there is none).
int64_t cursorNumberUnderMouse();

}  // namespace vorn::builtins::input
