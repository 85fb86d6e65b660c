// The settings of section SET that shape the log and STOP windows, read from
// their stored texts with the clamps that keep bad values harmless.
#pragma once
#include <optional>
#include "platform/text.h"

namespace vorn::ui {

inline constexpr int kDefaultLogLines = 2000;
inline constexpr int kMaxLogLines = 100000;

// A setting number the way the system converts text: blanks around it, an
// optional sign, decimal digits with an optional fraction (truncated toward
// zero) or "$" and hexadecimal digits. Anything else gives kNotANumber.
inline constexpr int kNotANumber = -2100000000;
int settingNumber(TextView text);

// LogLines: 2000 for a value that is not above 0, 100000 at most.
int clampLogLines(int value);
int logLinesSetting(TextView stored);

struct LogFont {
  Text name;
  int size = 0;  // points
};
// LogFont: "name,size", split at single commas. Nothing when the name is empty.
std::optional<LogFont> logFontSetting(TextView stored);

struct WindowSize {
  int width = 0;
  int height = 0;
};
// StopSize: "width,height", width kept to 80..400 and height to 40..200.
WindowSize stopSizeSetting(TextView stored);

// StopForm and StayOnTop: on when the first field is "1".
bool firstFieldIsOne(TextView stored);

}  // namespace vorn::ui
