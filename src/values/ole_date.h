// OLE dates (the Date kind, and the time stamp GETTIME leaves in a frame):
// days since 1899-12-30 as a double, the fraction the time of day. Before
// that day the whole part counts days back and the fraction still runs
// forward (-1.25 is 1899-12-29 06:00), as OLE automation defines it.
#pragma once
#include <cstdint>

namespace vorn {

struct DateTimeParts {
  int32_t year = 1899;
  int32_t month = 12;       // 1..12
  int32_t day = 30;         // 1..31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  int32_t weekday = 6;      // 0 Sunday .. 6 Saturday
};

// The date is rounded to the nearest millisecond first, so a time a hair
// before midnight reads as the next day at 00:00:00.000, never as 24:00.
// Dates outside the OLE range (years 100 to 9999) are clamped to its first
// or last millisecond; NaN reads as day 0.
DateTimeParts splitOleDate(double oleDate);

}  // namespace vorn
