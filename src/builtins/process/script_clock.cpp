/*
 * Converts calendar dates and times to OLE dates and back to seconds since 2000-01-01, all through
 * the day count daysFromCivil gives. An OLE date is the number of days since 1899-12-30, with the
 * time of day as the fraction. oleDateOf checks the parts and serves both the wall-clock reader
 * and momentOfDateText, which reads fixed-width digit fields. scriptNow reads the time through a
 * function pointer that setNowSource swaps.
 */
#include "builtins/process/script_clock.h"
#include <cmath>
#include "platform/wall_clock.h"
#include "values/ole_date.h"

namespace vorn::builtins::process {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so 29 February falls at the end of the shifted year and the
  // day-of-year sum never depends on leap years.
  y -= m <= 2;
  // Floor division into 400-year eras of 146097 days; the -399 makes negative years round down
  // instead of toward zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 moves the origin to 1970-01-01. For 2000-01-01: y becomes 1999, era 4, yoe 399, doy
  // 306, doe 146037, so 584388 + 146037 - 719468 = 10957.
  return era * 146097 + doe - 719468;
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// The day count of OLE date 0; subtracting it turns daysFromCivil's count into OLE days.
const int64_t kOleEpoch = daysFromCivil(1899, 12, 30);

// The decimal number of characters [from, from + count) of `text`; false
// when that part is short or holds anything but ASCII digits.
bool digitsAt(const Text& text, size_t from, size_t count, int& out) {
  if (text.size() < from + count) return false;
  out = 0;
  for (size_t i = from; i < from + count; ++i) {
    char16_t c = text[i];
    if (c < u'0' || c > u'9') return false;
    out = out * 10 + (c - u'0');
  }
  return true;
}

double wallClockOleDate() {
  platform::WallClock now = platform::wallClockNow();
  double date = 0;
  // Platform parts outside oleDateOf's range give 0, the epoch itself.
  if (!oleDateOf(now.year, now.month, now.day, now.hour, now.minute, now.second, date)) return 0;
  return date + now.millisecond / 86400000.0;
}

NowSource gNowSource = wallClockOleDate;

}  // namespace

bool oleDateOf(int year, int month, int day, int hour, int minute, int second, double& out) {
  // Month is checked before daysInMonth runs, because that function indexes its table by month -
  // 1.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  const double days = static_cast<double>(daysFromCivil(year, month, day) - kOleEpoch);
  // For 06:30:00 this is 23400 / 86400, about 0.271.
  const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before the epoch the whole part counts back while the fraction runs on.
  out = days >= 0 ? days + fraction : days - fraction;
  return true;
}

bool momentOfDateText(TextView text, double dayOffset, double& moment) {
  Text digits;
  for (char16_t c : text)
    if (c != u'/' && c != u'-' && c != u':' && c != u' ') digits.push_back(c);
  if (digits.empty()) return true;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!digitsAt(digits, 0, 4, year) || !digitsAt(digits, 4, 2, month) || !digitsAt(digits, 6, 2, day)) return false;
  // More than eight characters demand all three time fields, so an hour without minutes fails;
  // characters past the fourteenth are never read.
  if (digits.size() > 8 &&
      (!digitsAt(digits, 8, 2, hour) || !digitsAt(digits, 10, 2, minute) || !digitsAt(digits, 12, 2, second)))
    return false;
  double date = 0;
  if (!oleDateOf(year, month, day, hour, minute, second, date)) return false;
  moment = date + dayOffset;
  return true;
}

double secondsSince2000(double oleDate) {
  DateTimeParts p = splitOleDate(oleDate);
  const int64_t days = daysFromCivil(p.year, p.month, p.day) - daysFromCivil(2000, 1, 1);
  // For parts 2000-01-02 06:00:00 this gives 86400 + 21600 = 108000.
  return static_cast<double>(days) * 86400.0 + p.hour * 3600.0 + p.minute * 60.0 + p.second;
}

double scriptNow() { return gNowSource(); }

NowSource setNowSource(NowSource source) {
  NowSource previous = gNowSource;
  // A null source puts the wall clock back.
  gNowSource = source ? source : wallClockOleDate;
  return previous;
}

}  // namespace vorn::builtins::process
