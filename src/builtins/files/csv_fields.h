// Fields of a CSV line as FGET reads them and FPUT replaces them. The
// separator is a comma or a TAB; separators between double quotes do not
// split unless the quote mode is kQuotesIgnored.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::files {

// Quote modes, the last argument of FGET and FPUT; any other number reads as
// kQuotesKept.
constexpr int64_t kQuotesStripped = 0;  // a wholly quoted field loses its quotes
constexpr int64_t kQuotesKept = 1;
constexpr int64_t kQuotesDoubled = 2;   // CSV: enclosing quotes, "" for one quote
constexpr int64_t kQuotesIgnored = 3;   // quotes do not protect separators

// Blanks and control characters off both ends, tabs kept.
TextView trimKeepingTabs(TextView text);

struct FieldCut {
  TextView field;  // the text before the separator, untrimmed
  TextView rest;   // the text after it; empty when there was none
};
FieldCut cutField(TextView text, char16_t separator, int64_t quoteMode);

// Where a field read stopped, so the next read of a later column on the same
// line goes on from there.
struct FieldPosition {
  int64_t column = 0;
  Text rest;
};

// Reads fields from `at` on until column `wanted` (> at.column); returns that
// field trimmed and leaves `at` after it. A line that runs out gives an
// empty field.
Text readField(FieldPosition& at, int64_t wanted, char16_t separator, int64_t quoteMode);

struct QuoteResult {
  Text text;
  bool stripped = false;  // mode 0 removed enclosing quotes: the result stays text
};
QuoteResult applyQuoteMode(TextView field, int64_t quoteMode);

// Line `line` with field `column` (>= 1) replaced by `value`; the fields
// before it and the rest after it kept as written. In kQuotesDoubled a value
// holding a quote, the separator or a line break is enclosed in quotes with
// its quotes doubled.
Text replaceField(TextView line, int64_t column, TextView value, char16_t separator, int64_t quoteMode);

}  // namespace vorn::builtins::files
