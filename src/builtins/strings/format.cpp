// FORMAT: a number in general, fixed or hexadecimal form within a width, or
// a text repeated to a width.
#include <charconv>
#include <cstdlib>
#include <string>
#include <cmath>
#include "builtins/argument_text.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/string_messages.h"
#include "values/number_text.h"

namespace vorn::builtins::strings {

namespace {

Text ascii(const char* begin, const char* end) { return Text(begin, end); }

Text hexText(int64_t value) {
  char buffer[20];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(value), 16);
  for (char* p = buffer; p < r.ptr; ++p)
    if (*p >= 'a' && *p <= 'f') *p -= 32;
  return ascii(buffer, r.ptr);
}

// Fixed notation with `decimals` digits after the point. Rounding works on
// the 15 significant digits the language shows for a number, half away from
// zero, so 2.5 gives 3 and 1.005 gives 1.01 as the written values suggest.
Text fixedText(double value, int64_t decimals) {
  if (!std::isfinite(value)) return formatNumber(value);
  char buffer[40];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  std::string digits;  // 15 significant digits: value = 0.digits x 10^(exponent + 1)
  const char* p = buffer;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') digits.push_back(*p);
  // The buffer holds no terminating NUL: the exponent is read up to r.ptr.
  int exponent = 0;
  if (p < r.ptr) {
    const char* from = p + 1;
    if (from < r.ptr && *from == '+') ++from;
    std::from_chars(from, r.ptr, exponent);
  }
  // The value times 10^decimals, rounded: its first `keep` digits.
  int64_t keep = exponent + 1 + decimals;
  std::string scaled;
  bool roundUp;
  if (keep <= 0) {
    roundUp = keep == 0 && digits[0] >= '5';
  } else {
    scaled = digits.substr(0, size_t(std::min<int64_t>(keep, 15)));
    scaled.resize(size_t(keep), '0');
    roundUp = keep < 15 && digits[size_t(keep)] >= '5';
  }
  if (roundUp) {
    size_t i = scaled.size();
    while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
    if (i == 0) {
      scaled.insert(scaled.begin(), '1');
    } else {
      ++scaled[i - 1];
    }
  }
  if (scaled.size() < size_t(decimals) + 1) scaled.insert(0, size_t(decimals) + 1 - scaled.size(), '0');
  if (decimals > 0) scaled.insert(scaled.size() - size_t(decimals), 1, '.');
  bool zero = scaled.find_first_not_of("0.") == std::string::npos;
  Text out = ascii(scaled.data(), scaled.data() + scaled.size());
  return value < 0 && !zero ? u"-" + out : out;
}

// The integer part as a decimal text shows it: up to the period, when the
// text is plain decimal; otherwise from the number itself.
Text decimalIntegerPart(const Text& written, double value, bool plainDecimal) {
  if (plainDecimal && written.find_first_of(u"EN") == Text::npos) return written.substr(0, written.find(u'.'));
  Text digits = fixedText(std::trunc(std::fabs(value)), 0);
  return value < 0 ? u"-" + digits : digits;
}

}  // namespace

Status format(BuiltinCall& call, Value& result) {
  const Value& first = call.value(0);
  int64_t width = call.integer(1);
  bool hasWidth = call.given(1) && width > 0;
  if (width > 0) checkTextLength(uint64_t(width));

  // An infinity or NaN held in a number has no number text; it is written
  // as INF, -INF or NAN within the width rather than repeated like a text.
  if (first.isDouble() && !std::isfinite(first.realPayload())) {
    Text text = formatNumber(first.realPayload());
    if (hasWidth && text.size() < size_t(width)) text.insert(0, size_t(width) - text.size(), u' ');
    result = Value::text(std::move(text));
    return Status::ok();
  }

  if (!call.isNumeric(0) || first.isText() || first.isBytes()) {
    const Text& text = call.text(0);
    Text out;
    // An empty text repeated never reaches any width: it stays empty.
    if (hasWidth && !text.empty()) {
      out.reserve(size_t(width));
      while (out.size() < size_t(width)) out.append(text, 0, std::min(text.size(), size_t(width) - out.size()));
    }
    result = Value::text(std::move(out));
    return Status::ok();
  }

  double number = call.number(0);
  bool threeArguments = call.count() >= 3;
  int64_t decimals = call.integer(2);
  if (threeArguments && decimals > 0) checkTextLength(uint64_t(decimals));
  bool hex = threeArguments && decimals < 0;
  Text text;
  Text bare;
  if (hex) {
    text = hexText(truncatedInteger(number));
    bare = text;
  } else if (threeArguments) {
    text = fixedText(number, decimals);
    bare = fixedText(std::trunc(number), 0);
  } else {
    text = formatNumber(number);
    bare = formatNumber(std::trunc(number));
  }
  if (hasWidth) {
    Text integerPart = decimalIntegerPart(text, number, !hex);
    if (integerPart.size() < size_t(width)) {
      if (text.size() > size_t(width)) text.resize(size_t(width));
    } else {
      text = bare;
    }
    if (text.size() < size_t(width)) text.insert(0, size_t(width) - text.size(), u' ');
  }
  result = Value::text(std::move(text));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
