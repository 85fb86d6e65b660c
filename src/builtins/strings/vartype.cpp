// VARTYPE: the kind code of a value, or the value converted to a kind.
#include <cfloat>
#include <cmath>
#include "builtins/argument_text.h"
#include "builtins/com/object_table.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/string_messages.h"
#include "values/convert.h"

namespace vorn::builtins::strings {

namespace {

// The kind that asks for an object rather than a conversion; varType handles it before convertTo.
constexpr int64_t kVarDispatch = 9;

// Rounds half to even, as the variant conversion does, within [low, high].
bool roundedIn(double number, double low, double high, int64_t& out) {
  // NaN fails the range test because every comparison with it is false. As examples, 2.5 rounds to
  // 2, 3.5 rounds to 4, and 32767.6 rounds to 32768, which is outside SmallInt.
  double r = std::nearbyint(number);
  if (!(r >= low && r <= high)) return false;
  out = static_cast<int64_t>(r);
  return true;
}

bool toBoolean(const Value& value, bool& out) {
  if (value.isText()) {
    const Text& t = value.textPayload();
    // Only texts get the TRUE/FALSE words, trimmed and ignoring case. Any other value goes through
    // toNumber, where a nonzero number is true.
    if (equalsIgnoreAsciiCase(trim(t), u"TRUE")) return out = true, true;
    if (equalsIgnoreAsciiCase(trim(t), u"FALSE")) return out = false, true;
  }
  double n = 0;
  if (!toNumber(value, n)) return false;
  out = n != 0;
  return true;
}

// The value as the given kind; false when it cannot take it.
bool convertTo(const Value& value, uint16_t kind, Value& out) {
  // Variant, or the value's own kind, returns the value unchanged.
  if (kind == code(Kind::Variant) || value.code() == kind) {
    out = value;
    return true;
  }
  if (kind == code(Kind::Empty)) return out = Value::empty(), true;
  if (kind == code(Kind::Null)) return out = Value::null(), true;
  // Null and arrays reach only Variant, their own kind, Empty or Null, all handled above.
  if (value.isNull() || value.isArray()) return false;
  double n = 0;
  int64_t i = 0;
  switch (static_cast<Kind>(kind)) {
    case Kind::SmallInt:
      if (!toNumber(value, n) || !roundedIn(n, INT16_MIN, INT16_MAX, i)) return false;
      return out = Value::smallInt(int16_t(i)), true;
    case Kind::Integer:
      if (!toNumber(value, n) || !roundedIn(n, INT32_MIN, INT32_MAX, i)) return false;
      return out = Value::integer(int32_t(i)), true;
    case Kind::SByte:
      if (!toNumber(value, n) || !roundedIn(n, INT8_MIN, INT8_MAX, i)) return false;
      return out = Value::sbyte(int8_t(i)), true;
    case Kind::Byte:
      if (!toNumber(value, n) || !roundedIn(n, 0, UINT8_MAX, i)) return false;
      return out = Value::byte(uint8_t(i)), true;
    case Kind::Word:
      if (!toNumber(value, n) || !roundedIn(n, 0, UINT16_MAX, i)) return false;
      return out = Value::word(uint16_t(i)), true;
    case Kind::DWord:
      if (!toNumber(value, n) || !roundedIn(n, 0, UINT32_MAX, i)) return false;
      return out = Value::dword(uint32_t(i)), true;
    case Kind::Int64:
      // 2^63 itself is out of range; the largest double below it is not.
      if (!toNumber(value, n) || !roundedIn(n, -9223372036854775808.0, 9223372036854774784.0, i)) return false;
      return out = Value::int64(i), true;
    case Kind::Single:
      // Infinities and NaN pass; only a finite magnitude beyond FLT_MAX fails.
      if (!toNumber(value, n) || (std::isfinite(n) && std::fabs(n) > FLT_MAX)) return false;
      return out = Value::single(float(n)), true;
    case Kind::Double:
      if (!toNumber(value, n)) return false;
      return out = Value::number(n), true;
    case Kind::Date:
      // A date must be a finite number.
      if (!toNumber(value, n) || !std::isfinite(n)) return false;
      return out = Value::date(n), true;
    case Kind::Currency:
      // Currency keeps four decimals as a scaled integer: 1.23456 gives 12345.6, rounded to 12346.
      if (!toNumber(value, n) || !roundedIn(n * 10000, -9223372036854775808.0, 9223372036854774784.0, i))
        return false;
      return out = Value::currencyScaled(i), true;
    case Kind::Boolean: {
      bool b = false;
      if (!toBoolean(value, b)) return false;
      return out = Value::boolean(b), true;
    }
    // Both text kinds convert the same way; the requested kind is kept on the result.
    case Kind::OleStr:
    case Kind::UStr: {
      Text t;
      if (!toText(value, t)) return false;
      return out = Value::text(std::move(t), static_cast<Kind>(kind)), true;
    }
    case Kind::AStr: {
      Bytes b;
      if (!toByteString(value, b)) return false;
      return out = Value::bytes(std::move(b)), true;
    }
    // Any kind code not listed here cannot be reached by conversion.
    default: return false;
  }
}

}  // namespace

// With one argument the result is the value's kind code, as a number. With two, the kind is
// range-checked, kind 9 goes through the object table, and any other kind is converted, failing
// with the conversion's own message.
Status varType(BuiltinCall& call, Value& result) {
  const Value& value = call.value(0);
  if (call.count() < 2) {
    result = Value::number(value.code());
    return Status::ok();
  }
  int64_t kind = call.integer(1);
  if (kind < 0 || kind > 65535) return Status::failure(stringMessage(StringMessage::RangeCheck));
  if (kind == kVarDispatch) {
    // Objects travel through texts as numbers: only the number of an
    // object the run still holds turns back into it.
    Value object;
    if (!com::objectFromNumber(value, object))
      return Status::failure(stringMessage(StringMessage::NotAnObject, argumentText(value)));
    result = std::move(object);
    return Status::ok();
  }
  if (!convertTo(value, uint16_t(kind), result))
    return Status::failure(stringMessage(StringMessage::ConversionError, conversionMessage(value, static_cast<Kind>(kind))));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
