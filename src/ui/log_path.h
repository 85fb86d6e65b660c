// Where the log file goes: OPTION LOGPATH, else setting LogPath, else the
// settings folder. A value may name the file itself or a folder for it.
#pragma once
#include <functional>
#include <optional>
#include "platform/text.h"

namespace vorn::ui {

// The program's file name with its extension replaced by ".Log", upper-cased
// ("VORN.LOG" for vorn.exe).
Text logFileName(TextView programPath);

// How a value holding "GET_" is turned into a path: with fewer than two "+"
// it is looked up as a system variable, with more evaluated as an
// expression. Nothing (or no function) leaves the text as it was.
struct LogPathExpander {
  std::function<std::optional<Text>(TextView)> systemVariable;
  std::function<std::optional<Text>(TextView)> expression;
};

// One pair of enclosing quotes goes; a value ending in "\" or naming an
// existing folder gets the log file name appended. Empty stays empty.
Text interpretLogPath(TextView value, TextView fileName, const LogPathExpander& expander);

// The override when set, else the LogPath setting, else the settings folder.
Text resolveLogPath(TextView overridePath, TextView logPathSetting, TextView settingsFolder,
                    TextView fileName, const LogPathExpander& expander);

}  // namespace vorn::ui
