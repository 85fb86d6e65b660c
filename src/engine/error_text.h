// The texts of an unhandled script error: the line the log file keeps and the
// text the script message box shows.
#pragma once
#include "platform/text.h"

namespace vorn::engine {

struct ErrorTexts {
  Text shown;    // message box: a SyntaxError number is hidden
  Text logLine;  // log file: one line, the number kept
};

// A message over 255 characters is cut; the location follows on its own line
// (CR). The log line has each CR replaced by two spaces.
ErrorTexts errorTexts(TextView message, TextView location);

}  // namespace vorn::engine
