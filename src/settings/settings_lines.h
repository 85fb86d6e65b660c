// Settings (INI) text as a list of lines: finding, putting and removing keys
// and sections. No file access here; settings.h reads and writes the file.
//
// A trimmed line "[name]" starts a section; a line "key=value" belongs to the
// current one, the key being the text before the first "=". Section and key
// names compare trimmed and without regard to ASCII case. A line without "="
// has the empty key.
#pragma once
#include "platform/text.h"
#include "source/text_file.h"

namespace vorn::settings {

// The value of the first matching key (searching every section of that name),
// trimmed and freed of one pair of enclosing double quotes; empty when the
// section or key is missing.
Text findSetting(const Lines& lines, TextView section, TextView key);

// Replaces the first matching key line by "key=value". Without one, inserts
// the line at the end of the section's first occurrence, before at most three
// blank lines that directly precede the next section header (or the end of
// the text); without the section, appends the header and the line. Returns
// whether the lines changed.
bool putSetting(Lines& lines, TextView section, TextView key, TextView value);

// Removes the first matching key line. Returns whether one was removed.
bool removeSetting(Lines& lines, TextView section, TextView key);

// Removes every header of the section and every non-blank line up to the next
// header; blank lines stay. Returns whether anything was removed.
bool removeSection(Lines& lines, TextView section);

// True when the setting can be stored without changing the file's structure:
// no line break or NUL anywhere, no "=" in the key, and
// the line "key=value" does not read as a section header.
bool isStorableSetting(TextView section, TextView key, TextView value);

}  // namespace vorn::settings
