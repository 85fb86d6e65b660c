// FORMAT: a number in general, fixed or hexadecimal form within a width, or
// a text repeated to a width.
#include <charconv>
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

// Fixed notation with `decimals` digits after the point, rounded.
Text fixedText(double value, int decimals) {
  std::string buffer(size_t(decimals) + 330, '\0');
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return formatNumber(value);
  Text out = ascii(buffer.data(), r.ptr);
  if (out == u"-0" || (out.size() > 2 && out.compare(0, 2, u"-0") == 0 &&
                       out.find_first_not_of(u"0.", 1) == Text::npos))
    out.erase(0, 1);  // -0.00 reads as 0.00
  return out;
}

// The integer part as a decimal text shows it: up to the period, when the
// text is plain decimal; otherwise from the number itself.
Text decimalIntegerPart(const Text& written, double value, bool plainDecimal) {
  if (plainDecimal && written.find_first_of(u"EN") == Text::npos) return written.substr(0, written.find(u'.'));
  Text digits = fixedText(std::trunc(std::fabs(value)), 0);
  return value < 0 ? u"-" + digits : digits;
}

Status tooLong(int64_t width) { return Status::failure(stringMessage(StringMessage::TooLong, formatInteger(width))); }

}  // namespace

Status format(BuiltinCall& call, Value& result) {
  const Value& first = call.value(0);
  int64_t width = call.integer(1);
  bool hasWidth = call.given(1) && width > 0;
  if (width > int64_t(kMaxTextUnits)) return tooLong(width);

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
  if (threeArguments && decimals > int64_t(kMaxTextUnits)) return tooLong(decimals);
  bool hex = threeArguments && decimals < 0;
  Text text;
  Text bare;
  if (hex) {
    text = hexText(truncatedInteger(number));
    bare = text;
  } else if (threeArguments) {
    text = fixedText(number, int(decimals));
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
