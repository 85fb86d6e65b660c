// The program's main window (class TUMAIN_VORN): other instances and tools
// find the program by this class.
#pragma once
#include <windows.h>

namespace vorn::host {

inline constexpr wchar_t kMainWindowClass[] = L"TUMAIN_VORN";

// Creates the main window; `shrunk` gives it no border and zero size (the
// command-line run mode, where it never appears).
HWND createMainWindow(HINSTANCE instance, bool shrunk);

// Runs the message loop until the main window is destroyed.
int runMessageLoop();

// The play hot key (setting PlayHotKey), registered on the main window of an
// interactive instance; `action` runs at each press. False when the key is
// out of range or taken by another program.
bool registerPlayHotKey(HWND mainWindow, unsigned modifiers, unsigned virtualKey, void (*action)());

}  // namespace vorn::host
