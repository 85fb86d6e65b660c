// Bringing a window forward and waiting until it answers: what every action
// on another program's window does first.
#pragma once
#include <cstdint>

namespace vorn::builtins::windows {

// Forced mode also activates menus and popups.
enum class Activation : uint8_t { Normal, Forced };

// Waits up to 8 s for the window to handle a message, pumping before and
// after. Skipped for this process's windows and for non-windows. True when
// it answered (or was skipped).
bool waitResponsive(uintptr_t window);

// Makes the window the foreground window: through the foreground thread's
// input, then with the foreground lock timeout lifted (restored on every
// path), then by way of `programMainWindow` when one is given; an MDI child
// brings its frame forward. Normal mode leaves an open menu alone.
void activateWindow(uintptr_t window, Activation mode, uintptr_t programMainWindow);

}  // namespace vorn::builtins::windows
