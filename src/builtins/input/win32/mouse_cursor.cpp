#include "builtins/input/mouse_cursor.h"
#include <windows.h>
#include <array>
#include "platform/win32/attached_input.h"

namespace vorn::builtins::input {

namespace {

// Shared system cursors: loaded once, never freed.
const std::array<HCURSOR, 16>& standardCursors() {
  static const std::array<HCURSOR, 16> cursors = [] {
    const LPCWSTR names[16] = {IDC_APPSTARTING, IDC_ARROW,    IDC_CROSS,    IDC_HAND,     IDC_HELP,   IDC_IBEAM,
                               IDC_ICON,        IDC_NO,       IDC_SIZE,     IDC_SIZEALL,  IDC_SIZENESW,
                               IDC_SIZENS,      IDC_SIZENWSE, IDC_SIZEWE,   IDC_UPARROW,  IDC_WAIT};
    std::array<HCURSOR, 16> loaded{};
    for (size_t i = 0; i < loaded.size(); ++i) loaded[i] = LoadCursorW(nullptr, names[i]);
    return loaded;
  }();
  return cursors;
}

// GetCursor answers for the calling thread's input: the window's thread is
// joined for the moment of the read.
HCURSOR cursorOfWindowThread(HWND window) {
  const platform::win32::AttachedInput attached(window);
  return GetCursor();
}

}  // namespace

int64_t cursorNumberUnderMouse() {
  const auto& cursors = standardCursors();
  POINT point{};
  GetCursorPos(&point);
  const HCURSOR cursor = cursorOfWindowThread(WindowFromPoint(point));
  for (size_t i = 0; i < cursors.size(); ++i)
    if (cursor && cursor == cursors[i]) return static_cast<int64_t>(i) + 1;
  return -static_cast<int64_t>(reinterpret_cast<uintptr_t>(cursor));
}

}  // namespace vorn::builtins::input
