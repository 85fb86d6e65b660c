// The formula calculator: a small numeric calculator, apart from the script
// expression evaluator, with which the scheduler tests calendar conditions
// (their date and time names already replaced by numbers).
//
// Lowest precedence first, every binary level left-associative:
//   | OR      bitwise on 64-bit integers (truncated)
//   & AND     bitwise on 64-bit integers (truncated)
//   = < > >= <= <>   1 or 0; a chain compares the previous 1/0 with the next
//   + -
//   * / MOD   x/0 gives 0; MOD rounds both sides by the control word
//   !         1 for 0, else 0
//   numbers ($ for hexadecimal), ( ), IIF ABS ZCUT INT ROUND SQRT POWER SIN
//   COS TAN EXP LN LOGN
// Any error makes the result kErrorResult; parsing goes on after one, so a
// formula may collect several messages.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/text.h"

namespace vorn::formula {

inline constexpr double kErrorResult = -2100000000.0;

// The x87 control word a run starts with: invalid operation, zero divide
// and overflow unmasked, round to nearest (halves to even).
inline constexpr uint16_t kDefaultControlWord = 0x1332;

struct Outcome {
  double value = 0;           // kErrorResult when `errors` is not empty
  std::vector<Text> errors;   // in the order they were met
};

// Trims and upper-cases the formula, then computes it; an empty formula
// gives 0. The control word gives the rounding of ROUND and MOD and which
// floating-point faults are errors (a masked fault gives the IEEE value).
Outcome evaluate(TextView formula, uint16_t controlWord = kDefaultControlWord);

// The calculator as its callers use it. Unless `quiet`, every error is also
// shown through the error box and written to SYSERR.LOG as
// "構文解析処理: " + message + " :" + the upper-cased formula.
double calculate(TextView formula, bool quiet, uint16_t controlWord = kDefaultControlWord);

// How a non-quiet error is shown: the Windows side installs a plain message
// box at start-up, before anything calculates. None by default.
using ErrorBox = std::function<void(TextView text)>;
void setErrorBox(ErrorBox show);

}  // namespace vorn::formula
