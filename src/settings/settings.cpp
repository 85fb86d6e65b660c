// Settings file access: read the lines, edit them, write them back in the
// encoding they came in.
#include "settings/settings.h"
#include <limits>
#include "settings/settings_lines.h"
#include "source/text_file.h"

namespace vorn::settings {

namespace {

// One read of the file: its lines and the encoding to write them back in. A missing file leaves no
// lines and kEncodingAuto.
struct LoadedSettings {
  Lines lines;
  Encoding encoding = kEncodingAuto;  // a new file is written as ANSI when it can be
  bool exists = false;
};

// A missing file counts as an empty one, so reads give empty values and edits create the file. Any
// other failure is reported, and the lines are cleared.
SettingsStatus load(TextView path, LoadedSettings& loaded) {
  TextFileStatus read = readTextFile(path, loaded.lines);
  if (!read.failed) {
    loaded.exists = true;
    loaded.encoding = read.encoding;
    return SettingsStatus::Ok;
  }
  loaded.lines.clear();
  switch (read.error.kind) {
    case platform::FileFailure::NotFound: return SettingsStatus::Ok;
    case platform::FileFailure::OutOfMemory: return SettingsStatus::OutOfMemory;
    default: return SettingsStatus::Unreadable;
  }
}

bool holdsNul(const Lines& lines) {
  for (const auto& line : lines)
    if (line.find(u'\0') != Text::npos) return true;
  return false;
}

// Read, change, write. change returns whether it altered the lines, and only then is the file
// written, so deleting from a missing file creates nothing.
template <typename Edit>
SettingsStatus edit(TextView file, Edit change) {
  Text path = platform::fullPath(file);
  LoadedSettings loaded;
  SettingsStatus status = load(path, loaded);
  if (status != SettingsStatus::Ok) return status;
  // Rewriting a binary file as text would destroy it.
  if (holdsNul(loaded.lines)) return SettingsStatus::NotText;
  if (!change(loaded.lines)) return SettingsStatus::Ok;
  // kEncodingAuto decides on the whole text: ANSI while everything has a
  // form there, else UTF-8 without byte order mark.
  Encoding encoding = loaded.encoding == kEncodingAnsi ? kEncodingAuto : loaded.encoding;
  TextFileStatus written = writeTextFile(path, loaded.lines, encoding);
  return written.failed ? SettingsStatus::Unwritable : SettingsStatus::Ok;
}

}  // namespace

// A missing file gives Ok and an empty value; status lets a caller tell that from an unreadable
// file.
Text readSetting(TextView file, TextView section, TextView key, SettingsStatus* status) {
  LoadedSettings loaded;
  SettingsStatus result = load(platform::fullPath(file), loaded);
  if (status) *status = result;
  return result == SettingsStatus::Ok ? findSetting(loaded.lines, section, key) : Text();
}

// Checked before the file is touched, so InvalidText means the file was neither read nor written.
SettingsStatus writeSetting(TextView file, TextView section, TextView key, TextView value) {
  if (!isStorableSetting(section, key, value)) return SettingsStatus::InvalidText;
  return edit(file, [&](Lines& lines) { return putSetting(lines, section, key, value); });
}

SettingsStatus deleteSetting(TextView file, TextView section, TextView key) {
  return edit(file, [&](Lines& lines) { return removeSetting(lines, section, key); });
}

SettingsStatus deleteSection(TextView file, TextView section) {
  return edit(file, [&](Lines& lines) { return removeSection(lines, section); });
}

// Example: " a", CR, LF, "b%" becomes "" a%0D%0Ab%25"". The quotes are what findSetting strips, so
// the leading blank survives its trimming.
Text encodeSettingValue(TextView value) {
  Text out = u"\"";
  for (char16_t c : value) {
    switch (c) {
      case u'%': out += u"%25"; break;
      case u'\r': out += u"%0D"; break;
      case u'\n': out += u"%0A"; break;
      case u'\0': out += u"%00"; break;
      default: out += c;
    }
  }
  return out + u"\"";
}

// Escapes match without regard to ASCII case, so "%0d" also gives CR. A "%" that starts no known
// escape is copied, so "50%" stays "50%".
Text decodeSettingValue(TextView stored) {
  static constexpr struct { TextView escape; char16_t c; } kEscapes[] = {
      {u"%25", u'%'}, {u"%0D", u'\r'}, {u"%0A", u'\n'}, {u"%00", u'\0'}};
  Text out;
  for (size_t i = 0; i < stored.size(); ++i) {
    bool replaced = false;
    for (const auto& e : kEscapes) {
      if (equalsIgnoreAsciiCase(stored.substr(i, e.escape.size()), e.escape)) {
        out += e.c;
        // Minus one because the loop's own increment steps past the escape's last unit.
        i += e.escape.size() - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += stored[i];
  }
  return out;
}

// The value is trimmed first, so edge blanks never make fields. Trace "1 ,  2": field "1", then
// the blanks and the comma are skipped, then "2" ends the text.
std::vector<Text> splitSettingFields(TextView value) {
  std::vector<Text> fields;
  value = trim(value);
  if (value.empty()) return fields;
  size_t i = 0;
  for (;;) {
    size_t start = i;
    while (i < value.size() && value[i] != u',' && !isBlank(value[i])) ++i;
    fields.emplace_back(value.substr(start, i - start));
    if (i == value.size()) break;
    while (i < value.size() && isBlank(value[i])) ++i;
    if (i < value.size() && value[i] == u',') {
      ++i;
      while (i < value.size() && isBlank(value[i])) ++i;
    }
    if (i == value.size()) {
      fields.emplace_back();  // "1," ends in an empty field
      break;
    }
  }
  return fields;
}

// Digits add up in a long long and stop once past INT_MAX + 1. That one extra is allowed so
// "-2147483648" fits after negation, while "2147483648" fails the final range check. A lone sign
// is rejected.
bool parseSettingInteger(TextView field, int& out) {
  size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == u'+' || field[i] == u'-')) negative = field[i++] == u'-';
  if (i == field.size()) return false;
  long long value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < u'0' || field[i] > u'9') return false;
    value = value * 10 + (field[i] - u'0');
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    return false;
  // out is written only on success, so a failed parse leaves the caller's value.
  out = static_cast<int>(value);
  return true;
}

}  // namespace vorn::settings
