// Resolving the log file's path.
#include "ui/log_path.h"
#include <algorithm>
#include "platform/files.h"

namespace vorn::ui {

// Keeps the text after the last slash or backslash and cuts it at its last dot:
// "C:\Tools\vorn.exe" gives "vorn", then "VORN.LOG". A name without a dot is kept whole.
Text logFileName(TextView programPath) {
  size_t slash = programPath.find_last_of(u"\\/");
  TextView name = slash == TextView::npos ? programPath : programPath.substr(slash + 1);
  size_t dot = name.rfind(u'.');
  if (dot != TextView::npos) name = name.substr(0, dot);
  return asciiUpper(Text(name) + u".Log");
}

Text interpretLogPath(TextView value, TextView fileName, const LogPathExpander& expander) {
  Text path(value);
  if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"')
    path = path.substr(1, path.size() - 2);
  // Expansion is tried only when the text holds "GET_". A missing function, no result or an empty
  // result leaves the unquoted text as it was.
  if (path.find(u"GET_") != Text::npos) {
    bool isExpression = std::count(path.begin(), path.end(), u'+') >= 2;
    const auto& expand = isExpression ? expander.expression : expander.systemVariable;
    if (expand) {
      if (auto expanded = expand(path); expanded && !expanded->empty()) path = *expanded;
    }
  }
  if (path.empty()) return path;
  // A trailing backslash counts as a folder without checking that it exists; only a bare existing
  // folder gets the separating backslash added.
  if (path.back() == u'\\') return path + Text(fileName);
  if (platform::directoryExists(path)) return path + u"\\" + Text(fileName);
  return path;
}

Text resolveLogPath(TextView overridePath, TextView logPathSetting, TextView settingsFolder,
                    TextView fileName, const LogPathExpander& expander) {
  // An override wins outright. An empty LogPath setting ends up in the settings folder.
  if (!overridePath.empty()) return Text(overridePath);
  Text path = interpretLogPath(logPathSetting, fileName, expander);
  if (!path.empty()) return path;
  return Text(settingsFolder) + u"\\" + Text(fileName);
}

}  // namespace vorn::ui
