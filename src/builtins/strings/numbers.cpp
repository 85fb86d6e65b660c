// TRIM, VAL and CHKNUM: blanks around text, and text as a number.
#include "builtins/strings/string_functions.h"
#include "builtins/strings/text_units.h"
#include "values/constants_table.h"
#include "values/convert.h"
#include "values/number_text.h"

namespace vorn::builtins::strings {

namespace {
// VAL's markers: not converted yet, and the general conversion failed.
constexpr double kNotConverted = -888888;
}  // namespace

// Both trims return views into the argument's text, so nothing is copied until the result is made.
// The second argument, when nonzero, widens the trim to U+3000 and U+00A0.
Status trimText(BuiltinCall& call, Value& result) {
  TextView text = basicTrim(call.text(0));
  if (call.integer(1) != 0) text = extendedTrim(text);
  result = Value::text(text);
  return Status::ok();
}

// Commas are dropped and ASCII letters upper-cased before parsing, so " 1,234 " becomes "1234" and
// gives 1234. A positive second argument also allows TRUE, FALSE and named constants.
Status val(BuiltinCall& call, Value& result) {
  Text text;
  for (char16_t c : extendedTrim(call.text(0)))
    if (c != u',') text.push_back(c);
  upperAsciiInPlace(text);
  double number = kNotConverted;
  if (isNumericText(text) && parseNumber(text, number)) {
    result = Value::number(number);
    return Status::ok();
  }
  // Whatever a failed parse left in `number` is discarded, since the marker test below relies on
  // it.
  number = kNotConverted;
  if (call.isNumeric(1) && call.number(1) > 0) {
    if (text == u"TRUE") {
      number = 1;
    } else if (text == u"FALSE") {
      number = 0;
    } else if (auto id = findConstant(text)) {
      number = constantRow(*id).value;
    }
  }
  // When the general conversion fails, the second argument is the fallback if there are two
  // arguments, or if there are three or more and its text is not empty. Without a fallback the
  // result is kErrValue.
  if (number == kNotConverted && !toNumber(call.value(0), number)) {
    bool fallback = call.count() == 2 || (call.count() >= 3 && !call.text(1).empty());
    if (!fallback || !toNumber(call.value(1), number)) number = fallback ? call.number(1) : kErrValue;
  }
  result = Value::number(number);
  return Status::ok();
}

Status chkNum(BuiltinCall& call, Value& result) {
  result = Value::boolean(isNumericText(call.text(0), true, true));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
