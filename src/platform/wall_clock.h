// The local wall-clock time to the millisecond, for the script's clock
// (GETTIME and the G_TIME_* names).
#pragma once
#include <cstdint>

namespace vorn::platform {

struct WallClock {
  int32_t year = 2000;
  int32_t month = 1;  // 1-12
  int32_t day = 1;    // 1-31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
};

WallClock wallClockNow();

}  // namespace vorn::platform
