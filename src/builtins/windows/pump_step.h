// The step every wait of the window and input functions is made of: give
// up the time slice and handle the program's pending messages, so its own
// windows stay live while a script drives another program's. On the main
// thread a step also notes which mouse buttons it saw down (GETKEYSTATE
// reads and clears those latches).
#pragma once
#include <cstdint>

namespace vorn::builtins::windows {

enum class MouseButton : uint8_t { Left, Right, Middle };

void pumpSteps(int32_t count);
// True when a pump step saw the button down since the last call.
bool takeButtonLatch(MouseButton button);
void clearButtonLatches();

}  // namespace vorn::builtins::windows
