// The wall-clock date and time in the user's time zone, for time stamps in
// log files.
#pragma once

namespace vorn::platform {

struct LocalDateTime {
  int year = 0;    // four digits
  int month = 0;   // 1-12
  int day = 0;     // 1-31
  int hour = 0;    // 0-23
  int minute = 0;
  int second = 0;
};

LocalDateTime localNow();

}  // namespace vorn::platform
