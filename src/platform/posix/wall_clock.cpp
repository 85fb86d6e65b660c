// Local time to the millisecond on the host build.
#include "platform/wall_clock.h"
#include <ctime>

namespace vorn::platform {

WallClock wallClockNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm parts{};
  localtime_r(&now.tv_sec, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     static_cast<int32_t>(now.tv_nsec / 1000000)};
}

}  // namespace vorn::platform
