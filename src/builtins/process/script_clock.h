// GETTIME's arithmetic: the moment a day offset and a date text name, and
// the seconds since 2000-01-01 00:00:00 it returns. Moments are OLE dates,
// the form the frame's time stamp keeps for the G_TIME_* names.
#pragma once
#include "platform/text.h"

namespace vorn::builtins::process {

// The OLE date of a calendar date and time; false when the parts name no
// real moment (month 13, 30 February, hour 24, a year outside 100-9999).
bool oleDateOf(int year, int month, int day, int hour, int minute, int second, double& out);

// The moment of a date text: "/", "-", ":" and blanks removed, then year
// (characters 1-4), month (5-6), day (7-8) and, when more follows, hour
// (9-10), minute (11-12) and second (13-14), plus the day offset. False when
// a field is missing, not digits, or out of range. A text that is empty
// after the removal leaves `moment` as it was and counts as read.
bool momentOfDateText(TextView text, double dayOffset, double& moment);

// Whole days from 2000-01-01 to the moment's date times 86400, plus its
// hours, minutes and seconds (milliseconds dropped).
double secondsSince2000(double oleDate);

// The current local time as an OLE date. Tests put their own clock in place;
// the previous one is returned so it can be restored.
using NowSource = double (*)();
double scriptNow();
NowSource setNowSource(NowSource source);

}  // namespace vorn::builtins::process
