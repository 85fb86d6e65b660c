// Local time on the host build.
#include "platform/local_time.h"
#include <ctime>

namespace vorn::platform {

LocalDateTime localNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace vorn::platform
