// Quote-aware rewriting shared by the reader and the string functions; the
// quote rule is the scanner's.
#pragma once
#include "platform/text.h"
#include "source/script_scanner.h"

namespace vorn {

// Where a `//` comment starts, or npos.
inline size_t findCommentStart(TextView line) { return findOutsideQuotes(line, u"//"); }

// ASCII letters outside quotes to upper case.
Text upperOutsideQuotes(TextView text);

// As upperOutsideQuotes, but the run of name characters after a `.` keeps its
// case: COM member names are case-sensitive.
Text upperKeepingMemberCase(TextView text);

// Tabs and full-width spaces outside quotes become plain spaces.
Text plainBlanksOutsideQuotes(TextView text);

}  // namespace vorn
