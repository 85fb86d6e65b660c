// The settings file operations: read, write and delete a setting, delete a
// section. The program's own settings file (settings_location.h) and the
// scripts' INI files (READINI, WRITEINI, DELETEINI) go through these.
//
// Nothing is cached: every call reads the whole file (three attempts 100 ms
// apart, pumping messages) and a change writes it back at once, so another
// instance's changes are seen at the next call. A relative file name is taken
// against the current folder.
//
// Encoding: the file is written back in the encoding it was read in. An ANSI
// file, and a new file, stays ANSI unless some text in it has no form in the
// ANSI code page; then it becomes UTF-8 without byte order mark.
#pragma once
#include <vector>
#include "platform/text.h"

namespace vorn::settings {

enum class SettingsStatus {
  Ok,
  Unreadable,    // the file exists but could not be read: left unchanged
  OutOfMemory,   // reading ran out of memory (the caller shows "File: Out Of Memory")
  Unwritable,    // writing failed after its retries: left unchanged
  NotText,       // the file holds NUL characters (a binary file): left unchanged
  InvalidText,   // a line break or NUL in the text, "=" in the key, or a line
                 // that would read as a section header: nothing written
};

// Empty when the file, section or key is missing or the file is unreadable.
Text readSetting(TextView file, TextView section, TextView key,
                 SettingsStatus* status = nullptr);

// Failures leave the file as it was; callers that ignore them may.
SettingsStatus writeSetting(TextView file, TextView section, TextView key, TextView value);
SettingsStatus deleteSetting(TextView file, TextView section, TextView key);
SettingsStatus deleteSection(TextView file, TextView section);

// A value that may hold line breaks or edge blanks (such as a script
// specification with CR-separated parameters, stored as SetFile): "%", CR, LF
// and NUL become "%25", "%0D", "%0A" and "%00", and the whole is quoted so
// reading keeps its blanks. decodeSettingValue takes what readSetting gave.
Text encodeSettingValue(TextView value);
Text decodeSettingValue(TextView stored);

// Fields of a value such as "100, 200": split at commas and at runs of blanks
// (blanks next to a comma belong to it). "1,,2" has an empty middle field.
std::vector<Text> splitSettingFields(TextView value);

// A whole field as a decimal integer with an optional sign; false when it is
// empty, holds anything else or does not fit.
bool parseSettingInteger(TextView field, int& out);

}  // namespace vorn::settings
