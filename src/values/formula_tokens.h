// Tokens and number literals of the formula calculator. The scanner works on
// the upper-cased formula; an empty token marks its end.
#pragma once
#include "platform/text.h"

namespace vorn::formula {

class Scanner {
 public:
  explicit Scanner(TextView upperCased) : text_(upperCased) {}

  // Skips spaces and collects one token: a number (with a decimal point, an
  // exponent and its sign), a hexadecimal number, a name, ">=", "<=", "<>",
  // or any other single character.
  Text next();

  // Makes every later token empty.
  void finish() { position_ = text_.size(); }

 private:
  TextView text_;
  size_t position_ = 0;
};

// Reads `[+-]?(digits[.digits]|.digits)([E][+-]?digits)?`, or "$" followed by
// 1-16 hexadecimal digits as a two's-complement 64-bit value. False for
// anything else and for a value beyond the range of a double; a value too
// small for one reads as 0.
bool parseNumber(TextView token, double& value);

}  // namespace vorn::formula
