// Arithmetic, concatenation, comparison and logic on Values.
#include "values/operators.h"
#include <cmath>
#include <limits>
#include "platform/codepage.h"
#include "platform/collate.h"
#include "values/convert.h"
#include "values/number_text.h"
#include "source/special_chars.h"

namespace vorn {

namespace {

bool isString(const Value& v) { return v.isText() || v.isBytes(); }

bool checked(double result, double a, double b, const OperatorOptions& options, Value& out) {
  if (faultTraps(classifyResult(result, a, b), options.controlWord)) return false;
  out = Value::number(result);
  return true;
}

// Rounded to a 64-bit integer by the control word; false for NaN and values
// out of range.
bool roundToInt64(double value, uint16_t controlWord, int64_t& out) {
  double rounded = roundByControlWord(value, controlWord);
  if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) return false;
  out = static_cast<int64_t>(rounded);
  return true;
}

bool modulo(double a, double b, const OperatorOptions& options, Value& out) {
  int64_t x, y;
  if (!roundToInt64(a, options.controlWord, x) || !roundToInt64(b, options.controlWord, y) || y == 0)
    return false;
  // INT64_MIN % -1 overflows in hardware; the remainder is 0.
  int64_t remainder = y == -1 ? 0 : x % y;
  out = Value::number(static_cast<double>(remainder));
  return true;
}

bool bitwise(BinaryOp op, const Value& left, const Value& right, Value& out) {
  double a, b;
  int64_t x, y;
  if (!toNumber(left, a) || !toNumber(right, b) || !truncateToInt64(a, x) || !truncateToInt64(b, y))
    return false;
  int64_t r = op == BinaryOp::And ? (x & y) : op == BinaryOp::Or ? (x | y) : (x ^ y);
  out = Value::number(static_cast<double>(r));
  return true;
}

Text bytesAsText(const Value& v) { return platform::decodeAnsi(v.bytesPayload()); }

bool concatenate(Value& left, const Value& right) {
  Text tail;
  if (!toText(right, tail)) return false;
  if (left.is(Kind::UStr)) {
    left.appendText(tail);  // in place when nobody else holds the text
    return true;
  }
  Text head;
  if (!toText(left, head)) return false;
  head += tail;
  left = Value::text(std::move(head));
  return true;
}

// Mixed kinds: Empty, Null and error values give way to the other side.
Value prepareForAdd(const Value& v, const Value& other) {
  if (v.isEmpty()) {
    if (other.isText()) return Value::text(Text());
    return looksNumeric(other) ? Value::number(0) : Value::text(Text());
  }
  if (v.isNull()) return Value::text(Text());
  if (v.is(Kind::Error)) return Value::text(u"ERROR");
  if (v.isBytes() && !other.isText()) {
    double n;
    if (isNumericText(bytesAsText(v), true) && parseNumber(bytesAsText(v), n)) return Value::number(n);
  }
  return v;
}

bool add(Value& left, const Value& right, const OperatorOptions& options) {
  if (left.isBytes() && right.isBytes()) {
    Text a = bytesAsText(left), b = bytesAsText(right);
    double x, y;
    if (!options.byteStringFlag && isNumericText(a, true) && isNumericText(b, true) && parseNumber(a, x) &&
        parseNumber(b, y))
      return checked(x + y, x, y, options, left);
    left = Value::bytes(left.bytesPayload() + right.bytesPayload());
    return true;
  }
  if (left.isText() && right.isText()) {
    if (left.is(Kind::OleStr)) left = Value::text(left.textPayload());  // string operations give 258
    left.appendText(right.textPayload());
    return true;
  }
  if (left.isDouble() && right.isDouble()) {
    double x = left.realPayload(), y = right.realPayload();
    return checked(x + y, x, y, options, left);
  }
  Value a = prepareForAdd(left, right);
  Value b = prepareForAdd(right, left);
  if (isString(a) || isString(b)) {
    left = std::move(a);
    return concatenate(left, b);
  }
  double x, y;
  if (toNumber(a, x) && toNumber(b, y)) return checked(x + y, x, y, options, left);
  left = std::move(a);
  return concatenate(left, b);
}

// --- Comparison ---

// Values a comparison sets apart from every text, number and object: the
// word EMPTY (or Empty against Empty), NOTHING and NULL. They order among
// themselves in this order, after the empty text and before any other.
enum class Apart : uint8_t { None, Empty, Nothing, Null };

struct Operand {
  Value value;
  Apart apart = Apart::None;
};

Value identityNumber(const void* address) {
  return Value::number(static_cast<double>(reinterpret_cast<uintptr_t>(address)));
}

// Both sides are normalised from their original kinds.
Operand normaliseForCompare(const Value& v, bool isEmptyWord, const Value& other, const OperatorOptions& options) {
  if (v.isEmpty()) {
    if (isEmptyWord || other.isEmpty()) return {Value(), Apart::Empty};
    return {looksNumeric(other) ? Value::number(0) : Value::text(Text())};
  }
  if (v.isObject()) {
    if (v.isNothing()) return {Value(), Apart::Nothing};
    return {identityNumber(reinterpret_cast<const void*>(v.objectPayload()->identity()))};
  }
  if (v.isNull()) return {Value(), Apart::Null};
  if (v.is(Kind::Error)) return {Value::text(u"ERROR")};
  if (v.isArray() && !other.isArray()) return {identityNumber(v.payloadAddress())};
  if (v.isBytes() && !isString(other)) {
    double n;
    if (isNumericText(bytesAsText(v), true) && parseNumber(bytesAsText(v), n)) return {Value::number(n)};
  }
  if (v.isDouble() && !options.roundValue) {
    double d = v.realPayload();
    // Whole numbers below 10^15 already have at most 15 digits: skip the
    // round trip through text, which loop counters would pay every time.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return {v};
    return {Value::number(roundToDigits(d))};
  }
  return {v};
}

bool holds(BinaryOp op, int order) {
  switch (op) {
    case BinaryOp::Greater: return order > 0;
    case BinaryOp::Less: return order < 0;
    case BinaryOp::Equal: return order == 0;
    case BinaryOp::GreaterEqual: return order >= 0;
    case BinaryOp::LessEqual: return order <= 0;
    default: return order != 0;
  }
}

int orderOf(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

// Integer kinds from COM (Int64 above 2^53 in particular) compare exactly.
bool isIntegerKind(const Value& v) {
  switch (v.kind()) {
    case Kind::SmallInt: case Kind::Integer: case Kind::SByte: case Kind::Byte:
    case Kind::Word: case Kind::DWord: case Kind::Int64:
      return true;
    default:
      return false;
  }
}

bool isEmptyText(const Value& v) { return v.isText() && v.textPayload().empty(); }

// Whether `v` reads as an empty text; false when it reads as no text.
bool readsAsEmpty(const Value& v, bool& empty) {
  if (v.isText()) {
    empty = v.textPayload().empty();
    return true;
  }
  Text t;
  if (!toText(v, t)) return false;
  empty = t.empty();
  return true;
}

// A set-apart side against the other side, which compares as its text:
// the set-apart side's order. False when the other side has no text.
bool compareApart(const Value& other, int& order) {
  bool empty = false;
  if (!readsAsEmpty(other, empty)) return false;
  order = empty ? 1 : -1;
  return true;
}

bool compareTexts(const Value& a, const Value& b, const OperatorOptions& options, int& order) {
  if (isEmptyText(a) || isEmptyText(b)) {
    // Upper-casing keeps emptiness, so emptiness alone orders the two: `S <> ""` on a long text copies nothing.
    bool emptyA = false, emptyB = false;
    if (!readsAsEmpty(a, emptyA) || !readsAsEmpty(b, emptyB)) return false;
    order = int(!emptyA) - int(!emptyB);
    return true;
  }
  Text x, y;
  if (!toText(a, x) || !toText(b, y)) return false;
  if (!options.sameStr) {
    x = asciiUpper(x);
    y = asciiUpper(y);
  }
  Text expanded;
  if (expandSpecialChars(x, options.specialChar, expanded)) x.swap(expanded);
  if (expandSpecialChars(y, options.specialChar, expanded)) y.swap(expanded);
  if (x.empty() || y.empty()) {
    order = x.compare(y);
  } else {
    order = platform::compareLocale(x, y);
  }
  order = order < 0 ? -1 : order > 0 ? 1 : 0;
  return true;
}

// Booleans compare by truth: TRUE and a COM true (-1) are the same.
bool plainNumber(const Value& v, double& out) {
  if (v.is(Kind::Boolean)) {
    out = v.integerPayload() != 0 ? 1 : 0;
    return true;
  }
  return toNumber(v, out);
}

// Kinds that compare as their plain number with no normalising step: whole
// Doubles below 10^15 (or any Double but NaN under ROUNDVALUE), Booleans by
// truth and the integer kinds a double holds exactly.
bool plainForCompare(const Value& v, const OperatorOptions& options, double& out) {
  switch (v.kind()) {
    case Kind::Double: {
      double d = v.realPayload();
      if (options.roundValue ? std::isnan(d) : !(d == std::trunc(d) && std::fabs(d) < 1e15)) return false;
      out = d;
      return true;
    }
    case Kind::Boolean:
      out = v.integerPayload() != 0 ? 1 : 0;
      return true;
    case Kind::SmallInt: case Kind::Integer: case Kind::SByte: case Kind::Byte:
    case Kind::Word: case Kind::DWord:
      out = static_cast<double>(v.integerPayload());
      return true;
    default:
      return false;
  }
}

}  // namespace

bool looksNumeric(const Value& value) {
  if (value.isNumberKind()) return true;
  if (value.isText()) return isNumericText(value.textPayload());
  if (value.isBytes()) return isNumericText(bytesAsText(value));
  return false;
}

bool applyArithmetic(BinaryOp op, Value& left, const Value& right, const OperatorOptions& options) {
  if (op == BinaryOp::Add) return add(left, right, options);
  if (op == BinaryOp::And || op == BinaryOp::Or || op == BinaryOp::Xor) return bitwise(op, left, right, left);
  double a, b;
  if (!toNumber(left, a) || !toNumber(right, b)) return false;
  switch (op) {
    case BinaryOp::Multiply: return checked(a * b, a, b, options, left);
    case BinaryOp::Subtract: return checked(a - b, a, b, options, left);
    case BinaryOp::Divide:
      if (b == 0) {
        left = Value::number(0);
        return true;
      }
      return checked(a / b, a, b, options, left);
    case BinaryOp::Mod: return modulo(a, b, options, left);
    default: return false;
  }
}

bool compareValues(BinaryOp op, const Value& left, const Value& right, bool leftIsEmptyWord,
                   bool rightIsEmptyWord, const OperatorOptions& options, Value& out) {
  double fastLeft, fastRight;
  if (plainForCompare(left, options, fastLeft) && plainForCompare(right, options, fastRight)) {
    out = Value::boolean(holds(op, orderOf(fastLeft, fastRight)));
    return true;
  }
  out = Value::boolean(false);
  Operand normalisedLeft = normaliseForCompare(left, leftIsEmptyWord, right, options);
  Operand normalisedRight = normaliseForCompare(right, rightIsEmptyWord, left, options);
  const Value& a = normalisedLeft.value;
  const Value& b = normalisedRight.value;
  int order;
  if (normalisedLeft.apart != Apart::None || normalisedRight.apart != Apart::None) {
    if (normalisedLeft.apart != Apart::None && normalisedRight.apart != Apart::None) {
      order = orderOf(static_cast<int>(normalisedLeft.apart), static_cast<int>(normalisedRight.apart));
    } else if (normalisedLeft.apart != Apart::None) {
      if (!compareApart(b, order)) return false;
    } else {
      if (!compareApart(a, order)) return false;
      order = -order;
    }
  } else if (isString(a) || isString(b)) {
    if (!compareTexts(a, b, options, order)) return false;
  } else if (isIntegerKind(a) && isIntegerKind(b)) {
    int64_t x = a.integerPayload(), y = b.integerPayload();
    order = x < y ? -1 : x > y ? 1 : 0;
  } else {
    double x, y;
    if (!plainNumber(a, x) || !plainNumber(b, y)) return false;
    if (std::isnan(x) || std::isnan(y)) {  // unordered: only <> holds
      out = Value::boolean(op == BinaryOp::NotEqual);
      return true;
    }
    order = orderOf(x, y);
  }
  if (holds(op, order)) out = Value::boolean(true);
  return true;
}

bool logicalNot(const Value& operand, Value& out) {
  double n;
  if (!toNumber(operand, n)) {
    out = Value::boolean(false);
    return false;
  }
  out = Value::boolean(n == 0);
  return true;
}

bool negate(const Value& operand, Value& out) {
  double n;
  if (!toNumber(operand, n)) return false;
  out = Value::number(-n);
  return true;
}

}  // namespace vorn
