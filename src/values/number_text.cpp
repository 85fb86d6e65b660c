// Locale-independent number formatting and the number-text grammar.
#include "values/number_text.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace vorn {

namespace {

Text widen(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// The length rule of the grammar: too long to be a number.
bool tooLong(TextView text) {
  if (text.size() > 64) return true;
  // Over 32 characters is allowed only with a period among the first 32: a 40-character "1234.5…"
  // passes this rule, 40 digits with no period do not.
  return text.size() > 32 && text.substr(0, 32).find(u'.') == TextView::npos;
}

bool readHex(TextView text, double& out) {
  // text starts with '$'
  if (text.size() < 2 || text.size() > 17) return false;
  uint64_t bits = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    int d = hexDigit(text[i]);
    if (d < 0) return false;
    bits = (bits << 4) | unsigned(d);
  }
  // Going through int64_t makes the top bit a sign, so all ones reads as -1. Magnitudes past 2^53
  // round to the nearest double.
  out = static_cast<double>(static_cast<int64_t>(bits));
  return true;
}

// Checks the decimal grammar and copies the text, without a leading '+', as
// ASCII into `ascii` for from_chars. `exponentAt` is the index of 'e' in the
// copy or npos.
bool matchDecimal(TextView text, bool strict, std::string& ascii, size_t& exponentAt) {
  ascii.clear();
  exponentAt = std::string::npos;
  size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    // A leading '+' is left out because std::from_chars rejects it. A '-' is kept.
    if (text[i] == u'-') ascii.push_back('-');
    ++i;
  }
  size_t intDigits = 0, fracDigits = 0;
  while (i < text.size() && isDigit(text[i])) ascii.push_back(char(text[i++])), ++intDigits;
  if (i < text.size() && text[i] == u'.') {
    ascii.push_back('.');
    ++i;
    while (i < text.size() && isDigit(text[i])) ascii.push_back(char(text[i++])), ++fracDigits;
    if (fracDigits == 0) return false;  // "1." and "." are no numbers
  }
  // Either side of the period may be empty but not both: ".5" and "5" pass, a lone sign does not.
  if (intDigits == 0 && fracDigits == 0) return false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    // The index is taken in the copy, after any dropped '+': "+2.5e-3" becomes "2.5e-3" with
    // exponentAt 3.
    exponentAt = ascii.size();
    ascii.push_back('e');
    ++i;
    bool sign = i < text.size() && (text[i] == u'+' || text[i] == u'-');
    if (strict && !sign) return false;
    if (sign) ascii.push_back(char(text[i++]));
    size_t expDigits = 0;
    while (i < text.size() && isDigit(text[i])) ascii.push_back(char(text[i++])), ++expDigits;
    if (expDigits == 0) return false;
  }
  // Anything left over, such as the "x" of "12x" or a second period, makes the text no number.
  return i == text.size();
}

bool readDecimal(TextView text, bool strict, double& out) {
  std::string ascii;
  size_t exponentAt;
  if (!matchDecimal(text, strict, ascii, exponentAt)) return false;
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  auto [end, error] = std::from_chars(first, last, out, std::chars_format::general);
  if (error == std::errc() && end == last) return true;
  if (error != std::errc::result_out_of_range) return false;
  // Out of range: a negative exponent means the magnitude is below the
  // smallest double, which reads as 0; anything else is too large.
  if (exponentAt == std::string::npos || ascii[exponentAt + 1] != '-') return false;
  // The sign survives underflow: "-1e-400" gives -0.0.
  out = ascii[0] == '-' ? -0.0 : 0.0;
  return true;
}

bool readNumber(TextView text, bool strict, double& out) {
  if (text.empty() || tooLong(text)) return false;
  if (text[0] == u'$') return readHex(text, out);
  return readDecimal(text, strict, out);
}

}  // namespace

Text formatInteger(int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return widen(std::string_view(buffer, result.ptr - buffer));
}

Text formatCurrency(int64_t tenThousandths) {
  bool negative = tenThousandths < 0;
  // Negating in unsigned arithmetic keeps the magnitude of INT64_MIN representable.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths)
                                : static_cast<uint64_t>(tenThousandths);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10000);
  unsigned fraction = static_cast<unsigned>(magnitude % 10000);
  if (fraction) {
    char digits[5];
    // Writes the four fractional digits right to left, zero-padded: 50 gives "0050", trimmed below
    // to "005", so the text is "0.005".
    for (int k = 3; k >= 0; --k, fraction /= 10) digits[k] = char('0' + fraction % 10);
    int length = 4;
    while (digits[length - 1] == '0') --length;
    text += '.';
    text.append(digits, length);
  }
  return widen(text);
}

bool formatWholeNumber(double value, Text& out) {
  if (!(std::fabs(value) < 1e15) || value != std::trunc(value)) return false;
  char16_t buffer[24];
  char16_t* end = buffer + 24;
  char16_t* at = end;
  // Digits come from the magnitude so % and / never see a negative; the sign is prepended
  // afterwards.
  auto whole = static_cast<int64_t>(std::fabs(value));
  do {
    *--at = static_cast<char16_t>(u'0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (value < 0) *--at = u'-';
  out.assign(at, end);
  return true;
}

Text formatNumber(double value, int digits) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value > 0 ? u"INF" : u"-INF";
  if (value == 0) return u"0";  // also -0
  // Whole numbers that fit the digits print as they are: the common case of
  // counters and keys, without the round trip through scientific form.
  if (digits >= 15) {
    Text whole;
    if (formatWholeNumber(value, whole)) return whole;
  }
  // d.ddd...e[+-]xx, rounded correctly to `digits` significant digits.
  char buffer[64];
  // A precision of digits - 1 after the point gives `digits` significant digits: 0.1 + 0.2 at 15
  // gives "3.00000000000000e-01".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              std::chars_format::scientific, digits - 1);
  std::string_view sci(buffer, result.ptr - buffer);
  bool negative = sci[0] == '-';
  if (negative) sci.remove_prefix(1);
  size_t e = sci.find('e');
  std::string mantissa;
  for (char c : sci.substr(0, e))
    if (c != '.') mantissa.push_back(c);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  int exponent = 0;
  // std::from_chars takes a '-' but not a '+', so a '+' after 'e' is skipped; "e-05" reads as -5.
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

  std::string out = negative ? "-" : "";
  // Exponent form outside [-4, digits): 1e15 at 15 digits gives "1E15", 1.5e-5 gives "1.5E-5".
  if (exponent < -4 || exponent >= digits) {
    out += mantissa[0];
    if (mantissa.size() > 1) out += '.' + mantissa.substr(1);
    out += 'E' + std::to_string(exponent);
  } else if (exponent >= 0) {
    size_t intLength = size_t(exponent) + 1;
    if (mantissa.size() <= intLength) {
      // Mantissa "12" with exponent 3 pads to "1200".
      out += mantissa + std::string(intLength - mantissa.size(), '0');
    } else {
      // Mantissa "12345" with exponent 1 gives "12.345".
      out += mantissa.substr(0, intLength) + '.' + mantissa.substr(intLength);
    }
  } else {
    // Exponent -2 with mantissa "15" gives "0.015".
    out += "0." + std::string(size_t(-exponent - 1), '0') + mantissa;
  }
  return widen(out);
}

double roundToDigits(double value, int digits) {
  if (!std::isfinite(value) || value == 0) return value;
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              std::chars_format::scientific, digits - 1);
  double rounded = value;
  // Reading the rounded text back yields the double nearest the rounded decimal. Should that read
  // fail, the value comes back unchanged.
  std::from_chars(buffer, result.ptr, rounded, std::chars_format::scientific);
  return rounded;
}

bool isNumericText(TextView text, bool keepSpaces, bool strict) {
  if (!keepSpaces) text = trim(text);
  double ignored;
  return readNumber(text, strict, ignored);
}

// Always trims and reads non-strictly, so "1E5" parses here even where a strict isNumericText
// check rejects it.
bool parseNumber(TextView text, double& out) { return readNumber(trim(text), false, out); }

double textToNumber(TextView text) {
  double value;
  return parseNumber(text, value) ? value : kUnreadableNumber;
}

}  // namespace vorn
