/*
 * Converts evaluated values to the texts built-ins receive, and doubles to saturating integers;
 * listItemText names Null and NOTHING and defers the rest to argumentText.
 */
#include "builtins/argument_text.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include "values/convert.h"
#include "values/number_text.h"

namespace vorn::builtins {

namespace {

// Digits are prepended least significant first, so 305 builds 5, 05, 305; a null handle has
// identity 0 and gives "0".
Text objectText(const Value& value) {
  ObjectHandle* handle = value.objectPayload();
  uint64_t identity = handle ? handle->identity() : 0;
  Text out;
  do {
    out.insert(out.begin(), char16_t(u'0' + identity % 10));
    identity /= 10;
  } while (identity != 0);
  return out;
}

}  // namespace

Text argumentText(const Value& value) {
  if (value.isNull() || value.isEmpty()) return {};
  if (value.is(Kind::Boolean)) return value.integerPayload() != 0 ? u"1" : u"0";
  if (value.is(Kind::Error)) return u"ERROR";
  if (value.isObject()) return objectText(value);
  Text out;
  // A value toText refuses gives empty text.
  if (!toText(value, out)) return {};
  return out;
}

Text listItemText(const Value& value) {
  if (value.isNull()) return u"NULL";
  if (value.isNothing()) return u"NOTHING";
  return argumentText(value);
}

int64_t truncatedInteger(double number) {
  int64_t out = 0;
  if (truncateToInt64(number, out)) return out;
  if (std::isnan(number)) return 0;
  // When truncateToInt64 refuses, 1e30 clamps to the int64 maximum and -1e30 to the minimum.
  return number < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace vorn::builtins
