// Reading the log and STOP window settings.
#include "ui/log_settings.h"
#include <algorithm>
#include <cstdint>
#include "settings/settings.h"

namespace vorn::ui {

namespace {

// Returns -1 for anything that is not a digit of `base`, so 'a' in base 10 gives -1.
int digitValue(char16_t c, int base) {
  int v = -1;
  if (c >= u'0' && c <= u'9') v = c - u'0';
  else if (c >= u'a' && c <= u'f') v = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F') v = c - u'A' + 10;
  return v < base ? v : -1;
}

}  // namespace

int settingNumber(TextView text) {
  text = trim(text);
  size_t i = 0;
  bool negative = false;
  // The sign is read before "$", but only decimal values use it.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  }
  // Wider than int so an out-of-range value is caught rather than wrapped.
  long long value = 0;
  size_t digits = 0;
  for (; i < text.size() && digitValue(text[i], base) >= 0; ++i, ++digits) {
    value = value * base + digitValue(text[i], base);
    // Checked after every digit, so the value never grows past 32 unsigned bits: "4294967296"
    // fails here, with or without a minus sign.
    if (value > 0xFFFFFFFFll) return kNotANumber;
  }
  // Fraction digits are only accepted in decimal, and they are skipped, which truncates: "12.9"
  // gives 12. They count as digits, so ".5" gives 0.
  if (base == 10 && i < text.size() && text[i] == u'.') {
    ++i;
    for (; i < text.size() && digitValue(text[i], 10) >= 0; ++i, ++digits) {
    }
  }
  // Empty text, a lone sign or "$", and trailing characters such as "12abc" all fail.
  if (digits == 0 || i != text.size()) return kNotANumber;
  if (base == 16) return static_cast<int>(static_cast<uint32_t>(value));  // "$FFFFFFFF" is -1
  if (negative) value = -value;
  // Range is checked after the sign: "-2147483648" fits, "2147483648" fails.
  if (value < INT32_MIN || value > INT32_MAX) return kNotANumber;
  return static_cast<int>(value);
}

int clampLogLines(int value) {
  // kNotANumber is negative, so an unreadable text also gets 2000.
  if (value <= 0) return kDefaultLogLines;
  return std::min(value, kMaxLogLines);
}

int logLinesSetting(TextView stored) { return clampLogLines(settingNumber(stored)); }

std::optional<LogFont> logFontSetting(TextView stored) {
  size_t comma = stored.find(u',');
  LogFont font;
  font.name = Text(trim(stored.substr(0, comma)));
  if (font.name.empty()) return std::nullopt;
  if (comma != TextView::npos) {
    TextView rest = stored.substr(comma + 1);
    // The size ends at a second comma, and later fields are ignored. A bad or non-positive size
    // leaves it at 0.
    int size = settingNumber(rest.substr(0, rest.find(u',')));
    if (size > 0) font.size = size;
  }
  return font;
}

WindowSize stopSizeSetting(TextView stored) {
  auto fields = settings::splitSettingFields(stored);
  int width = fields.size() > 0 ? settingNumber(fields[0]) : kNotANumber;
  int height = fields.size() > 1 ? settingNumber(fields[1]) : kNotANumber;
  // A missing or bad field is kNotANumber, which the clamp turns into 80 or 40.
  return {std::clamp(width, 80, 400), std::clamp(height, 40, 200)};
}

bool firstFieldIsOne(TextView stored) {
  auto fields = settings::splitSettingFields(stored);
  return !fields.empty() && fields[0] == u"1";
}

}  // namespace vorn::ui
