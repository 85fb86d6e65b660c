// The program's own plain message ("VORN", an exclamation and OK): reader
// errors, start-up and restart failures.
#pragma once
#include <windows.h>
#include "platform/text.h"

namespace vorn::ui::win32 {

void showProgramMessage(HWND owner, TextView text);

}  // namespace vorn::ui::win32
