// Formula scanning: tokens are grown one character at a time while the
// previous, current and next characters still belong together.
#include "values/formula_tokens.h"
#include <charconv>
#include <cstdint>
#include <string>

namespace vorn::formula {

namespace {

// Stands for the missing neighbour before the first and after the last
// character; it matches no rule.
constexpr char16_t kNeutral = 0;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isWordChar(char16_t c) { return isDigit(c) || (c >= u'A' && c <= u'Z') || c == u'$'; }
bool isSign(char16_t c) { return c == u'+' || c == u'-'; }

// Each rule looks at the raw neighbours in the text, not at the token built so far. In "1E+5",
// '1','E','+' keeps the E, then 'E','+','5' keeps the sign. "1E5" needs no sign rule, since E and
// digits are both word characters. In ">=", '>' before '=' continues, and '=' then ends the token.
bool continuesToken(char16_t previous, char16_t current, char16_t next) {
  return (isDigit(previous) && current == u'E' && isSign(next)) ||
         (previous == u'E' && isSign(current) && isDigit(next)) ||
         (isWordChar(current) && isWordChar(next)) ||
         (isDigit(current) && next == u'.') || (current == u'.' && isDigit(next)) ||
         ((current == u'>' || current == u'<') && next == u'=') ||
         (current == u'<' && next == u'>');
}

// Gives -1 for a character that is not a hexadecimal digit, which makes parseHex reject the whole
// token.
int hexDigit(char16_t c) {
  if (isDigit(c)) return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Sixteen digits fill all 64 bits, and the bits are read as signed. "$FFFFFFFFFFFFFFFF" gives -1,
// and "$10" gives 16.
bool parseHex(TextView digits, double& value) {
  if (digits.empty() || digits.size() > 16) return false;
  uint64_t bits = 0;
  for (char16_t c : digits) {
    int d = hexDigit(c);
    if (d < 0) return false;
    bits = (bits << 4) | static_cast<uint64_t>(d);
  }
  value = static_cast<double>(static_cast<int64_t>(bits));
  return true;
}

// Decimal exponent of the leading significant digit, for telling an
// underflow from an overflow when the conversion is out of range.
long long leadingExponent(TextView mantissa, long long exponent) {
  // For "0.00123" the point is at 1 and the first significant digit at 4, so an exponent of -400
  // gives -400 + (1 - 4) = -403. For "123.4" it is exponent + 2.
  const size_t dot = mantissa.find(u'.');
  const long long point = static_cast<long long>(dot == TextView::npos ? mantissa.size() : dot);
  for (size_t i = 0; i < mantissa.size(); ++i) {
    char16_t c = mantissa[i];
    if (c == u'.' || c == u'0') continue;
    long long position = static_cast<long long>(i);
    return exponent + (position < point ? point - position - 1 : point - position);
  }
  return 0;
}

// The grammar is checked by hand first, so from_chars only sees ASCII that matches the documented
// pattern.
bool parseDecimal(TextView text, double& value) {
  size_t i = 0;
  if (i < text.size() && isSign(text[i])) ++i;
  const size_t mantissaStart = i;
  size_t integerDigits = 0, fractionDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++integerDigits;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++fractionDigits;
    // "1." and "." are not numbers; ".5" is.
    if (fractionDigits == 0) return false;
  }
  if (integerDigits == 0 && fractionDigits == 0) return false;
  const size_t mantissaEnd = i;
  long long exponent = 0;
  if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negative = false;
    if (i < text.size() && isSign(text[i])) negative = text[i++] == u'-';
    size_t exponentDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits)
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - u'0');
    if (exponentDigits == 0) return false;
    if (negative) exponent = -exponent;
  }
  // Any trailing character, such as "12A", rejects the token.
  if (i != text.size()) return false;

  std::string ascii(text.begin(), text.end());  // checked above: ASCII only
  const char* first = ascii.data();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
  // Out of range with a leading exponent of 0 or more is an overflow and is rejected. A negative
  // one, as in "1E-400", is an underflow and reads as zero.
  if (error == std::errc::result_out_of_range) {
    if (leadingExponent(text.substr(mantissaStart, mantissaEnd - mantissaStart), exponent) >= 0)
      return false;
    // The mantissa's sign is kept: "-1E-400" gives -0.0.
    value = text[0] == u'-' ? -0.0 : 0.0;
    return true;
  }
  return error == std::errc() && end == ascii.data() + ascii.size();
}

}  // namespace

// Only the space character is skipped. At least one character is taken when any remain, so the
// token is empty only at the end of the text.
Text Scanner::next() {
  while (position_ < text_.size() && text_[position_] == u' ') ++position_;
  Text token;
  while (position_ < text_.size()) {
    const char16_t previous = position_ > 0 ? text_[position_ - 1] : kNeutral;
    const char16_t current = text_[position_];
    const char16_t next = position_ + 1 < text_.size() ? text_[position_ + 1] : kNeutral;
    token.push_back(current);
    ++position_;
    if (!continuesToken(previous, current, next)) break;
  }
  return token;
}

// A leading "$" selects hexadecimal on the digits after it. Everything else goes to the decimal
// reader.
bool parseNumber(TextView token, double& value) {
  if (!token.empty() && token[0] == u'$') return parseHex(token.substr(1), value);
  return parseDecimal(token, value);
}

}  // namespace vorn::formula
