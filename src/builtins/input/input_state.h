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

// Both sections admit the thread that holds them again: a hot-key handler
// may run inside a pump of the action that holds one.
std::recursive_mutex& inputSection();
std::recursive_mutex& shortcutSection();

// Enters a section. The main thread keeps pumping while it waits, so a
// script thread inside the section can still hand it work (the lock change
// of SCKEY, the hot keys of KBD) instead of both waiting for ever.
std::unique_lock<std::recursive_mutex> enterSection(std::recursive_mutex& section);

}  // namespace vorn::builtins::input
