// Local time on Windows.
#include "platform/local_time.h"
#include <windows.h>

namespace vorn::platform {

LocalDateTime localNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace vorn::platform
