// Default settings of an interactive start.
#include "host/settings_defaults.h"
#include <string>
#include "settings/hot_key_table.h"
#include "settings/settings.h"
#include "platform/files.h"

namespace vorn::host {

using namespace settings;

namespace {

Text number(int value) { return fromUtf8(std::to_string(value)); }

// The main window starts near the first monitor's bottom-right corner.
constexpr int kPositionFromRight = 400;
constexpr int kPositionFromBottom = 200;

void writeSampleLaunchEntry(TextView settingsFile, TextView programFolder) {
  const Text folder(programFolder);
  Text script;
  // The sample subfolder is checked first, then the program folder itself. The stored script path
  // starts with ".\" rather than the full folder.
  if (platform::fileExists(folder + u"\\sample\\\u30B5\u30F3\u30D7\u30EB.VRN"))
    script = u".\\sample\\\u30B5\u30F3\u30D7\u30EB.VRN";
  else if (platform::fileExists(folder + u"\\\u30B5\u30F3\u30D7\u30EB.VRN"))
    script = u".\\\u30B5\u30F3\u30D7\u30EB.VRN";
  else
    return;  // an entry without a script would only fail when chosen
  // T1 holds the entry's title and S1 its script, both in section LUNCHMENU.
  writeSetting(settingsFile, u"LUNCHMENU", u"T1", u"\u30B5\u30F3\u30D7\u30EB");
  writeSetting(settingsFile, u"LUNCHMENU", u"S1", script);
}

}  // namespace

std::vector<DefaultSetting> startDefaults(const MonitorArea& m) {
  // On a monitor at 0,0 sized 1920 by 1080 this gives "1520,880".
  const Text position = number(m.left + m.width - kPositionFromRight) + u"," +
                        number(m.top + m.height - kPositionFromBottom);
  return {
      {u"SET", u"Position", position, {}},
      {u"SET", u"StayOnTop", u"0", {}},
      {u"SET", u"NotActive", u"0", {}},
      {u"SET", kPlayHotKey.key, formatHotKey(kPlayHotKey.fallback), {}},
      {u"SET", kStopHotKey.key, formatHotKey(kStopHotKey.fallback), {}},
      {u"SET", kRecHotKey.key, formatHotKey(kRecHotKey.fallback), {}},
      {u"SET", kTrayHotKey.key, formatHotKey(kTrayHotKey.fallback), {}},
      {u"SET", kLaunchMenuHotKey.key, formatHotKey(kLaunchMenuHotKey.fallback), {}},
      {u"SET", u"MouseOrg", u"0", {}},
      // Older versions wrote 200, too few lines to be useful.
      {u"SET", u"LogLines", u"2000", u"200"},
      {u"SET", u"DefaultFont", u",", {}},
      {u"LUNCHMENU", u"Position", u"0,0", {}},
      {u"SCHEDULE", u"MaxNumber", u"40", {}},
  };
}

void writeStartDefaults(TextView settingsFile, const StartDefaultsInput& input) {
  // Outside the interactive modes nothing is written, the sample entry included.
  if (!isInteractive(input.mode)) return;
  for (const auto& row : startDefaults(input.firstMonitor)) {
    Text stored = readSetting(settingsFile, row.section, row.key);
    // A stored non-empty value is kept unless it equals the row's replaces value. So a stored
    // LogLines of 200 becomes 2000, while any other stored value stays.
    if (stored.empty() || (!row.replaces.empty() && stored == row.replaces))
      writeSetting(settingsFile, row.section, row.key, row.value);
  }
  // The sample entry is written only into a settings file created on this start, and only when
  // Japanese is chosen.
  if (input.newSettingsFile && input.japanese)
    writeSampleLaunchEntry(settingsFile, input.programFolder);
}

}  // namespace vorn::host
