// Local time to the millisecond on Windows.
#include "platform/wall_clock.h"
#include <windows.h>

namespace vorn::platform {

WallClock wallClockNow() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace vorn::platform
