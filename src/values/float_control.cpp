// Fault classification and rounding under the software control word.
#include "values/float_control.h"
#include <cmath>

namespace vorn {

namespace {
// Kept per thread, so SET8087CW on one thread leaves another's word alone; each thread starts with
// the default.
thread_local uint16_t threadControlWord = kDefaultControlWord;
}  // namespace

uint16_t currentControlWord() { return threadControlWord; }
void setCurrentControlWord(uint16_t word) { threadControlWord = word; }

// A NaN carried in from a NaN operand is not a fault, and an infinity counts only when both
// operands were finite: 1e308 * 10 is Overflow, while an infinite operand plus 1 is None.
FloatFault classifyResult(double result, double left, double right) {
  if (std::isnan(result)) {
    return std::isnan(left) || std::isnan(right) ? FloatFault::None : FloatFault::Invalid;
  }
  if (std::isinf(result) && std::isfinite(left) && std::isfinite(right)) return FloatFault::Overflow;
  return FloatFault::None;
}

// A fault traps when its mask bit is clear; the default 0x1332 clears bits 0, 2 and 3, so all
// three faults trap.
bool faultTraps(FloatFault fault, uint16_t controlWord) {
  switch (fault) {
    case FloatFault::None: return false;
    case FloatFault::Invalid: return (controlWord & kInvalidMask) == 0;
    case FloatFault::ZeroDivide: return (controlWord & kZeroDivideMask) == 0;
    case FloatFault::Overflow: return (controlWord & kOverflowMask) == 0;
  }
  return false;
}

double roundByControlWord(double value, uint16_t controlWord) {
  // Bits 10-11 select the rounding; the default word gives 0, round to nearest.
  switch ((controlWord >> 10) & 3) {
    case 1: return std::floor(value);
    case 2: return std::ceil(value);
    case 3: return std::trunc(value);
    default: {
      // Ties to even without touching the thread's rounding mode.
      double floor = std::floor(value);
      double diff = value - floor;
      if (diff < 0.5) return floor;
      if (diff > 0.5) return floor + 1;
      // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which
      // is odd, so it gives -2.
      return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    }
  }
}

}  // namespace vorn
