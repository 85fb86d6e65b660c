// Kind conversions: number, text, truth and index.
#include "values/convert.h"
#include <cmath>
#include "platform/codepage.h"
#include "values/messages.h"
#include "values/number_text.h"

namespace vorn {

// Empty reads as 0. Every integer kind, Boolean included, converts its integer payload, so the
// sign of a Boolean's word carries through. Text kinds go through parseNumber. Null, Error,
// objects and arrays return false and leave out unchanged.
bool toNumber(const Value& value, double& out) {
  switch (value.kind()) {
    case Kind::Empty:
      out = 0;
      return true;
    case Kind::Boolean:
    case Kind::SmallInt: case Kind::Integer: case Kind::SByte: case Kind::Byte:
    case Kind::Word: case Kind::DWord: case Kind::Int64:
      out = static_cast<double>(value.integerPayload());
      return true;
    case Kind::Currency:
      // Currency holds a count of ten-thousandths, so a payload of 12345 reads as 1.2345.
      out = static_cast<double>(value.integerPayload()) / 10000.0;
      return true;
    case Kind::Single:
      out = value.singlePayload();
      return true;
    case Kind::Double: case Kind::Date:
      out = value.realPayload();
      return true;
    case Kind::UStr: case Kind::OleStr:
      return parseNumber(value.textPayload(), out);
    case Kind::AStr:
      // A byte string is widened through the ANSI code page first, then read by the same number
      // grammar as a text.
      return parseNumber(platform::decodeAnsi(value.bytesPayload()), out);
    default:
      return false;
  }
}

// Mirrors toNumber kind for kind. Only Null, Error, objects and arrays fail, and out is left as it
// was when they do.
bool toText(const Value& value, Text& out) {
  switch (value.kind()) {
    case Kind::Empty:
      out.clear();
      return true;
    case Kind::Boolean:
      out = value.integerPayload() ? u"True" : u"False";
      return true;
    case Kind::SmallInt: case Kind::Integer: case Kind::SByte: case Kind::Byte:
    case Kind::Word: case Kind::DWord: case Kind::Int64:
      out = formatInteger(value.integerPayload());
      return true;
    case Kind::Currency:
      out = formatCurrency(value.integerPayload());
      return true;
    case Kind::Single:
      // A Single is written with kSingleDigits, so its float rounding does not show as extra
      // digits.
      out = formatNumber(value.singlePayload(), kSingleDigits);
      return true;
    case Kind::Double: case Kind::Date:
      // A Date has no date format here; it is written as its plain number, the same as a Double.
      out = formatNumber(value.realPayload());
      return true;
    case Kind::UStr: case Kind::OleStr:
      out = value.textPayload();
      return true;
    case Kind::AStr:
      out = platform::decodeAnsi(value.bytesPayload());
      return true;
    default:
      return false;
  }
}

// A text Value is copied whole, keeping its own text kind. Any other kind becomes a new text
// Value.
bool toTextValue(const Value& value, Value& out) {
  if (value.isText()) {
    out = value;
    return true;
  }
  Text text;
  if (!toText(value, text)) return false;
  out = Value::text(std::move(text));
  return true;
}

bool toByteString(const Value& value, Bytes& out) {
  if (value.isBytes()) {
    out = value.bytesPayload();
    return true;
  }
  Text text;
  if (!toText(value, text)) return false;
  (void)platform::encodeAnsi(text, out);  // characters the code page lacks become its default
  return true;
}

// Any number other than 0 is true. This includes NaN, because NaN != 0 holds.
bool toTruth(const Value& value, bool& out) {
  double number;
  if (!toNumber(value, number)) return false;
  out = number != 0;
  return true;
}

bool truncateToInt64(double value, int64_t& out) {
  // Both limits are powers of two, exact as doubles; NaN fails both tests.
  if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return false;
  // Truncation goes toward zero, so 3.7 gives 3 and -3.7 gives -3.
  out = static_cast<int64_t>(std::trunc(value));
  return true;
}

bool indexFromText(TextView text, int64_t& out) {
  // Blanks around the text are trimmed first. An all-blank or empty text is index 0, so " " and ""
  // both give 0.
  TextView trimmed = trim(text);
  if (trimmed.empty()) {
    out = 0;
    return true;
  }
  double number;
  // The text must parse as a number and fit in int64. For example, " 2.9 " parses to 2.9 and
  // truncates to 2.
  return parseNumber(trimmed, number) && truncateToInt64(number, out);
}

bool toIndex(const Value& value, int64_t& out) {
  // An index is the value's text read as a number: take the shortcuts that
  // give the same answer, and the text otherwise (2.9999999999999996 writes
  // as "3" and so is index 3; TRUE writes as "True", which is no index).
  switch (value.kind()) {
    case Kind::SmallInt: case Kind::Integer: case Kind::SByte: case Kind::Byte:
    case Kind::Word: case Kind::DWord: case Kind::Int64:
      out = value.integerPayload();
      return true;
    case Kind::Double: {
      double d = value.realPayload();
      // Only an integral Double of magnitude below 1e15 takes the shortcut. Such a value is
      // written exactly in 15 significant digits, so reading its text back would give the same
      // number. Anything else goes through its text.
      if (d == std::trunc(d) && d > -1e15 && d < 1e15) {
        out = static_cast<int64_t>(d);
        return true;
      }
      break;
    }
    case Kind::UStr: case Kind::OleStr:
      return indexFromText(value.textPayload(), out);
    // Boolean, Single, Currency, Date, Empty and byte strings all take the text route. Empty gives
    // "" and so index 0.
    default:
      break;
  }
  Text text;
  // Null, Error, objects and arrays fail here in toText.
  return toText(value, text) && indexFromText(text, out);
}

TextView kindName(uint16_t code) {
  // The array flag wins over the element kind. Any array code names "Array", whatever its elements
  // are.
  if (code & kArrayFlag) return u"Array";
  switch (static_cast<Kind>(code)) {
    case Kind::Empty: return u"Empty";
    case Kind::Null: return u"Null";
    case Kind::SmallInt: return u"Smallint";
    case Kind::Integer: return u"Integer";
    case Kind::Single: return u"Single";
    case Kind::Double: return u"Double";
    case Kind::Currency: return u"Currency";
    case Kind::Date: return u"Date";
    case Kind::OleStr: return u"OleStr";
    case Kind::Dispatch: return u"Dispatch";
    case Kind::Error: return u"Error";
    case Kind::Boolean: return u"Boolean";
    case Kind::Variant: return u"Variant";
    case Kind::Unknown: return u"Unknown";
    case Kind::SByte: return u"ShortInt";
    case Kind::Byte: return u"Byte";
    case Kind::Word: return u"Word";
    case Kind::DWord: return u"LongWord";
    case Kind::Int64: return u"Int64";
    case Kind::AStr: return u"AnsiString";
    case Kind::UStr: return u"String";
  }
  // A code with no case of its own falls through to "Unknown", the same name as Kind::Unknown.
  return u"Unknown";
}

Text conversionMessage(const Value& from, Kind to) {
  // The source is named by its full code, so an array source reads "Array". The target kind is
  // named through code(to).
  return messageText(Message::ConversionFailed, kindName(from.code()), kindName(code(to)));
}

}  // namespace vorn
