// The engine-wide state of the input functions: the system's button swap
// (read as each run starts), the direct-mode state, and the two sections
// that keep script threads' input from interleaving: one around each
// BTN/KBD press and release, one around a whole SCKEY.
#pragma once
#include <mutex>
#include "builtins/input/input_rules.h"

namespace vorn::builtins::input {

bool buttonsSwapped();
void setButtonsSwapped(bool swapped);

// Guarded by inputSection().
DirectState& directState();

std::recursive_mutex& inputSection();
std::mutex& shortcutSection();

}  // namespace vorn::builtins::input
