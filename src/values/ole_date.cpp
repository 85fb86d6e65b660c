// Splitting an OLE date into calendar parts.
#include "values/ole_date.h"
#include <cmath>

namespace vorn {

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr double kFirstDay = -657434;  // 0100-01-01
constexpr double kLastDay = 2958465;   // 9999-12-31
constexpr int64_t kOleDayZeroFromEpoch = -25569;  // 1899-12-30 counted from 1970-01-01

// Days since 1970-01-01 to the proleptic Gregorian calendar (the well-known
// era-based conversion: 400-year eras of 146097 days).
void civilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // March = 0
  day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

DateTimeParts splitOleDate(double oleDate) {
  constexpr double kLastMsOfDay = double(kMsPerDay - 1) / kMsPerDay;
  if (std::isnan(oleDate)) oleDate = 0;
  // Before day 0 the fraction runs forward from the whole part: the first
  // day's dates reach down to kFirstDay - 1 (exclusive), and its first
  // moment is kFirstDay itself.
  if (oleDate <= kFirstDay - 1) oleDate = kFirstDay;
  if (oleDate >= kLastDay + 1) oleDate = kLastDay + kLastMsOfDay;

  double whole = std::trunc(oleDate);
  int64_t day = static_cast<int64_t>(whole);
  int64_t ms = std::llround(std::fabs(oleDate - whole) * kMsPerDay);
  if (ms >= kMsPerDay) {  // rounded up to midnight: the next calendar day
    ms -= kMsPerDay;
    ++day;
    if (day > static_cast<int64_t>(kLastDay)) {  // no day after 9999-12-31
      day = static_cast<int64_t>(kLastDay);
      ms = kMsPerDay - 1;
    }
  }

  DateTimeParts parts;
  civilFromDays(day + kOleDayZeroFromEpoch, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int32_t>(ms / 3600000);
  parts.minute = static_cast<int32_t>(ms / 60000 % 60);
  parts.second = static_cast<int32_t>(ms / 1000 % 60);
  parts.millisecond = static_cast<int32_t>(ms % 1000);
  // Day 0, 1899-12-30, was a Saturday.
  parts.weekday = static_cast<int32_t>(((day + 6) % 7 + 7) % 7);
  return parts;
}

}  // namespace vorn
