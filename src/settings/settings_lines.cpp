// Key and section search and editing on the lines of a settings file.
#include "settings/settings_lines.h"

namespace vorn::settings {

namespace {

// At most this many blank lines before the next header are stepped over when a
// new key goes at the end of a section, so it lands after the last entry.
constexpr int kBlankLinesSteppedOver = 3;

bool isBlankLine(TextView line) { return trim(line).empty(); }

bool isHeader(TextView trimmed) {
  return trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']';
}

// The name inside the brackets is trimmed, so "[ SET ]" is the header of SET; "[]" heads the empty
// name.
bool isHeaderOf(TextView line, TextView section) {
  TextView trimmed = trim(line);
  return isHeader(trimmed) &&
         equalsIgnoreAsciiCase(trim(trimmed.substr(1, trimmed.size() - 2)), section);
}

TextView keyOf(TextView trimmedLine) {
  size_t equals = trimmedLine.find(u'=');
  return equals == TextView::npos ? TextView() : trim(trimmedLine.substr(0, equals));
}

// Only the first "=" splits, so "a=b=c" has key "a" and value "b=c".
TextView valueOf(TextView trimmedLine) {
  size_t equals = trimmedLine.find(u'=');
  return equals == TextView::npos ? TextView() : trim(trimmedLine.substr(equals + 1));
}

constexpr size_t kNone = static_cast<size_t>(-1);

// Index of the first line whose key matches, in any section of that name.
size_t findKeyLine(const Lines& lines, TextView section, TextView key) {
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextView trimmed = trim(lines[i]);
    if (trimmed.empty()) continue;
    // Every header resets inSection, so the key is sought in each section of that name, stopping
    // at the first hit.
    if (isHeader(trimmed)) {
      inSection = isHeaderOf(trimmed, section);
    } else if (inSection && equalsIgnoreAsciiCase(keyOf(trimmed), key)) {
      return i;
    }
  }
  return kNone;
}

size_t findHeader(const Lines& lines, TextView section) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (isHeaderOf(lines[i], section)) return i;
  return kNone;
}

size_t nextHeaderOrEnd(const Lines& lines, size_t from) {
  for (size_t i = from; i < lines.size(); ++i)
    if (isHeader(trim(lines[i]))) return i;
  return lines.size();
}

}  // namespace

Text findSetting(const Lines& lines, TextView section, TextView key) {
  size_t line = findKeyLine(lines, trim(section), trim(key));
  if (line == kNone) return {};
  TextView value = valueOf(trim(lines[line]));
  if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
    value = value.substr(1, value.size() - 2);
  return Text(value);
}

// The key is trimmed, but the value is stored as given.
bool putSetting(Lines& lines, TextView section, TextView key, TextView value) {
  section = trim(section);
  key = trim(key);
  Text line = Text(key) + u"=" + Text(value);
  size_t existing = findKeyLine(lines, section, key);
  if (existing != kNone) {
    // The whole raw line is compared, so "X = 1" is rewritten to "X=1". Only an identical line
    // returns false, which skips the write.
    if (lines[existing] == line) return false;
    lines[existing] = std::move(line);
    return true;
  }
  size_t header = findHeader(lines, section);
  if (header == kNone) {
    // A new section goes at the very end, with no blank line before it.
    lines.push_back(u"[" + Text(section) + u"]");
    lines.push_back(std::move(line));
    return true;
  }
  // Trace [A], x=1, blank, blank, [B]: at starts at 4, the [B] header, and steps back over both
  // blanks to 2, so the key lands right after x=1. The at > header + 1 test keeps it below the
  // header.
  size_t at = nextHeaderOrEnd(lines, header + 1);
  for (int stepped = 0; stepped < kBlankLinesSteppedOver && at > header + 1 &&
                        isBlankLine(lines[at - 1]);
       ++stepped)
    --at;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  return true;
}

// Only the first match goes; a later duplicate stays and becomes the one found next.
bool removeSetting(Lines& lines, TextView section, TextView key) {
  size_t line = findKeyLine(lines, trim(section), trim(key));
  if (line == kNone) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
  return true;
}

bool removeSection(Lines& lines, TextView section) {
  section = trim(section);
  Lines kept;
  kept.reserve(lines.size());
  bool inSection = false;
  bool removed = false;
  // Each line's trimmed view is taken before the line is moved into kept. The section's headers
  // are non-blank, so they go with it.
  for (auto& line : lines) {
    TextView trimmed = trim(line);
    if (isHeader(trimmed)) inSection = isHeaderOf(trimmed, section);
    if (inSection && !trimmed.empty()) {
      removed = true;
      continue;
    }
    kept.push_back(std::move(line));
  }
  lines = std::move(kept);
  return removed;
}

// The header test runs on the line putSetting would build: key "[a" with value "b]" gives "[a=b]",
// which would start a section, so it is refused.
bool isStorableSetting(TextView section, TextView key, TextView value) {
  for (TextView text : {section, key, value})
    for (char16_t c : text)
      if (c == u'\r' || c == u'\n' || c == u'\0') return false;
  if (key.find(u'=') != TextView::npos) return false;
  Text line = Text(trim(key)) + u"=" + Text(value);
  return !isHeader(trim(line));
}

}  // namespace vorn::settings
