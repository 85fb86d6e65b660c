// The messages of the array and math functions, English and Japanese. The
// call errors carry the "KansuCall:" prefix a failed built-in call shows.
#pragma once
#include <cstdint>
#include "platform/text.h"
#include "values/float_control.h"

namespace vorn::builtins::math {

enum class MathMessage : uint8_t {
  InvalidOperation,  // a floating-point fault: NaN out of valid operands
  ZeroDivide,        // a floating-point fault: a finite value divided by 0
  Overflow,          // a floating-point fault: a finite result too large
  RangeCheck,        // a count, digit, word or dimension out of range
  NotAnArray,        // + name: the target holds no array
  NeedsRowIndex,     // + name: an array value of two or more dimensions without a row
  ConversionFailed,  // + conversion text: an element that is no number
};

Text mathMessage(MathMessage id, TextView detail = {});
Text mathMessage(MathMessage id, bool japanese, TextView detail);

// The call error of a floating-point fault that traps.
Text faultMessage(FloatFault fault);

}  // namespace vorn::builtins::math
