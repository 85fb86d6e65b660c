// Quote-aware text routines shared by the reader and the string functions.
// A double quote toggles the in-string state; a doubled quote inside a string
// toggles twice, so it needs no special case.
#pragma once
#include <cstddef>
#include "platform/text.h"

namespace vorn {

// Position of the first `needle` outside double quotes at or after `from`,
// which must itself lie outside quotes; npos when there is none. `needle`
// must be non-empty and hold no double quote.
size_t findOutsideQuotes(TextView text, TextView needle, size_t from = 0);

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
