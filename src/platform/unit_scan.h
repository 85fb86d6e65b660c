// Scans over UTF-16 units eight at a time in a vector of the compiler's
// (SSE2 on x86; plain code where the target has no vectors). Texts of
// millions of units are searched and counted on every call of a string
// function (and every text an expression yields is searched for special
// sequences), so these loops set the speed of the long-text paths.
#pragma once
#include <cstddef>
#include "platform/text.h"

namespace vorn::platform {

// How far ahead a pass over a long text asks for it to be read, in units:
// a text beyond the cache is then not waited for a line at a time.
constexpr size_t kReadAheadUnits = 2048;

// Asks for the text kReadAheadUnits past `at` to be read.
inline void readAhead(TextView text, size_t at) {
  if (at + kReadAheadUnits < text.size()) __builtin_prefetch(text.data() + at + kReadAheadUnits);
}

// The first position at or after `from` holding `unit`, or TextView::npos.
size_t findUnit(TextView text, char16_t unit, size_t from = 0);

// The first position at or after `from` holding one of `a`, `b` and `c`
// (repeat one to look for fewer), or TextView::npos.
size_t findUnitOf(TextView text, char16_t a, char16_t b, char16_t c, size_t from = 0);

// The first position at or after `from` where `needle` starts, or npos.
size_t findText(TextView text, TextView needle, size_t from = 0);

// How many units u of `text` have (u & mask) == value.
size_t countMaskedUnits(TextView text, char16_t mask, char16_t value);

// How many times `unit` occurs in `text`.
inline size_t countUnit(TextView text, char16_t unit) { return countMaskedUnits(text, 0xFFFF, unit); }

// How many units of `text` lie in the block [base, base + 0x400) whose
// units share their top six bits (a surrogate half: 0xD800 or 0xDC00).
inline size_t countSurrogateHalves(TextView text, char16_t base) { return countMaskedUnits(text, 0xFC00, base); }

}  // namespace vorn::platform
