// OPTION POSITION=x,y: the STOP window goes to x, y and the log window
// directly beside it.
#pragma once
#include "ui/win32/log_window.h"
#include "ui/win32/stop_window.h"

namespace vorn::ui::win32 {

void applyOptionPosition(LogWindow& log, StopWindow& stop, int x, int y);

}  // namespace vorn::ui::win32
