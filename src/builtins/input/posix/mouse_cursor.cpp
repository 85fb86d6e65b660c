// The host build has no cursor.
#include "builtins/input/mouse_cursor.h"

namespace vorn::builtins::input {

int64_t cursorNumberUnderMouse() { return 0; }

}  // namespace vorn::builtins::input
