// The numeric group's functions with the floating-point fault rules.
#include "builtins/math/numeric_math.h"
#include <cmath>
#include <initializer_list>
#include "builtins/math/math_messages.h"

namespace vorn::builtins::math {

namespace {

using Real = long double;

// Classifies each step like the x87 would signal it: NaN out of no NaN is an
// invalid operation, an infinity out of finite operands is `infinity` (a
// division by zero or an overflow). The first fault that traps is kept and
// ends the calculation.
class Steps {
 public:
  explicit Steps(uint16_t controlWord) : controlWord_(controlWord) {}

  Real check(Real result, std::initializer_list<Real> operands, FloatFault infinity = FloatFault::Overflow) {
    if (trapped_ != FloatFault::None) return result;
    bool anyNan = false, allFinite = true;
    for (Real x : operands) {
      anyNan = anyNan || std::isnan(x);
      allFinite = allFinite && std::isfinite(x);
    }
    FloatFault fault = FloatFault::None;
    if (std::isnan(result) && !anyNan) fault = FloatFault::Invalid;
    else if (std::isinf(result) && allFinite) fault = infinity;
    if (faultTraps(fault, controlWord_)) trapped_ = fault;
    return result;
  }
  // The final store into a 64-bit float overflows when the extended result
  // is beyond its range.
  double store(Real result) {
    double stored = static_cast<double>(result);
    if (std::isfinite(result) && std::isinf(stored)) fault(FloatFault::Overflow);
    return stored;
  }
  void fault(FloatFault f) {
    if (trapped_ == FloatFault::None && faultTraps(f, controlWord_)) trapped_ = f;
  }
  bool failed() const { return trapped_ != FloatFault::None; }
  FloatFault trapped() const { return trapped_; }

 private:
  uint16_t controlWord_;
  FloatFault trapped_ = FloatFault::None;
};

// Ties to even, independent of the control word.
Real roundHalfEven(Real x) {
  Real below = std::floor(x);
  Real diff = x - below;
  if (diff < 0.5L) return below;
  if (diff > 0.5L) return below + 1;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

// √((1 + x)(1 − x)), the companion of x in ARCSIN and ARCCOS.
Real cosineOf(Steps& steps, Real x) {
  Real product = steps.check((1 + x) * (1 - x), {x});
  return steps.check(std::sqrt(product), {product});
}

}  // namespace

Status computeNumeric(BuiltinId id, const double (&arguments)[3], uint16_t controlWord, Value& out) {
  const Real x = arguments[0], y = arguments[1];
  Steps steps(controlWord);
  Real r = 0;
  switch (id) {
    case BuiltinId::Int: r = std::trunc(x); break;
    case BuiltinId::Abs: r = std::fabs(x); break;
    case BuiltinId::Zcut:
      if (x < 0) {
        out = Value::integer(0);
        return Status::ok();
      }
      r = x;
      break;
    case BuiltinId::Round: {
      // The digit is truncated first; beyond ±20 it is out of range (a NaN
      // digit too).
      if (!(std::fabs(y) < 21)) return Status::failure(mathMessage(MathMessage::RangeCheck));
      int digit = static_cast<int>(std::trunc(y));
      Real factor = std::pow(10.0L, static_cast<Real>(digit));
      Real scaled = steps.check(x / factor, {x, factor});
      r = steps.check(factor * roundHalfEven(scaled), {scaled, factor});
      break;
    }
    case BuiltinId::Sqrt: r = steps.check(std::sqrt(x), {x}); break;
    case BuiltinId::Power: r = steps.check(std::pow(x, y), {x, y}); break;
    case BuiltinId::Sin: r = steps.check(std::sin(x), {x}); break;
    case BuiltinId::Cos: r = steps.check(std::cos(x), {x}); break;
    case BuiltinId::Tan: r = steps.check(std::tan(x), {x}); break;
    case BuiltinId::Exp: r = steps.check(std::exp(x), {x}); break;
    case BuiltinId::Ln: r = steps.check(std::log(x), {x}, FloatFault::ZeroDivide); break;
    case BuiltinId::Logn: {
      // LOGN(base, x) = ln x / ln base.
      Real lnX = steps.check(std::log(y), {y}, FloatFault::ZeroDivide);
      Real lnBase = steps.check(std::log(x), {x}, FloatFault::ZeroDivide);
      r = steps.check(lnX / lnBase, {lnX, lnBase}, FloatFault::ZeroDivide);
      break;
    }
    case BuiltinId::Ceil: {
      // Truncate to 64 bits and keep the low 32; a value with no 64-bit
      // integer (NaN, infinities, |x| >= 2^63) is the x87's invalid
      // operation, which gives the "integer indefinite" when masked.
      int64_t whole = INT64_MIN;
      if (std::isfinite(x) && std::fabs(x) < 9223372036854775808.0L) whole = static_cast<int64_t>(std::trunc(x));
      else steps.fault(FloatFault::Invalid);
      if (steps.failed()) return Status::failure(faultMessage(steps.trapped()));
      int32_t low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(whole)));
      if (std::isfinite(x) && x - std::trunc(x) > 0) low = static_cast<int32_t>(static_cast<uint32_t>(low) + 1u);
      out = Value::integer(low);
      return Status::ok();
    }
    case BuiltinId::Arcsin: {
      Real c = cosineOf(steps, x);
      r = steps.check(std::atan2(x, c), {x, c});
      break;
    }
    case BuiltinId::Arccos: {
      Real c = cosineOf(steps, x);
      r = steps.check(std::atan2(c, x), {c, x});
      break;
    }
    case BuiltinId::Arctan: r = steps.check(std::atan(x), {x}); break;
    default: return Status::failure(mathMessage(MathMessage::RangeCheck));
  }
  double stored = steps.store(r);
  if (steps.failed()) return Status::failure(faultMessage(steps.trapped()));
  out = Value::number(stored);
  return Status::ok();
}

}  // namespace vorn::builtins::math
