// Numbers as text, both ways, independent of the user's locale: the period
// is always the decimal separator. The C library's "%G" writes "1E+15"; the
// language writes "1E15", so formatting is our own on top of std::to_chars.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn {

// Significant digits of the language's numbers as text.
constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// Shortest general form with at most `digits` significant digits: plain
// decimals while the decimal exponent is in [-5, digits), else exponent form
// ("1E15", "1.5E-5"). -0 gives "0"; NaN and infinities give "NAN", "INF",
// "-INF".
Text formatNumber(double value, int digits = kDoubleDigits);
// A whole number below 10^15 in magnitude, written into `out` (replacing
// its text) exactly as formatNumber writes it; false for any other value,
// leaving `out` alone. For hot paths that reuse a buffer (hash keys).
bool formatWholeNumber(double value, Text& out);
Text formatInteger(int64_t value);
// Currency held as value x 10,000, written without trailing zeros ("12.5").
Text formatCurrency(int64_t tenThousandths);

// The value rounded to 15 significant digits, exactly as formatting and
// reading back would give (0.1 + 0.2 becomes the double of 0.3).
double roundToDigits(double value, int digits = kDoubleDigits);

// The number-text grammar shared by the scanner, the conversions and the
// string built-ins:
//   [+-]? (digits [. digits] | . digits) ([eE] [+-]? digits)?
// (with `strict`, the exponent must carry its sign: 1E+5 but not 1E5), or
// "$" followed by 1-16 hex digits, a two's-complement 64-bit value
// ("$FFFFFFFFFFFFFFFF" is -1). Texts over 64 characters, or over 32 without a
// period among the first 32, are never numbers; neither are "inf", "nan" or
// hex floats. Blanks around the text are removed unless `keepSpaces`.
bool isNumericText(TextView text, bool keepSpaces = false, bool strict = false);

// Reads a text of that grammar (blanks around it allowed). False when it is
// no number; a magnitude too small for a double reads as 0.
[[nodiscard]] bool parseNumber(TextView text, double& out);

// The scanner's reading of a number text: the value, or -2100000000 when the
// text is no number.
constexpr double kUnreadableNumber = -2100000000.0;
double textToNumber(TextView text);

}  // namespace vorn
