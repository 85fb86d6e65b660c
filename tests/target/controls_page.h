// The controls window: one of every common control, a menu bar with a
// checked and a grayed item, a toolbar and a status bar. Control ids are
// fixed (tests/target/README.md lists them).
#pragma once
#include "target_window.h"

namespace vorn::target {

inline constexpr wchar_t controlsClass[] = L"VornTargetControls";

// Opens one controls window; false if Windows refused.
bool openControls();
// Whether a top-level window is a controls window (its keys go through
// IsDialogMessage, so Tab, Enter, Esc and mnemonics work as in a dialog).
bool isControlsWindow(HWND hwnd);

}  // namespace vorn::target
