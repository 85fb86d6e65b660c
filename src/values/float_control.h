// The script's floating-point control word, kept in software.
//
// The hardware cannot be trusted to trap (MinGW's library raises nothing and
// a trap recovered with longjmp overflowed the stack), so arithmetic runs
// masked and the result is classified afterwards: an operation that makes
// an infinity or a NaN out of finite, valid operands is a fault when the
// word leaves that exception unmasked. The word has the x87 layout that
// SET8087CW takes; its rounding bits govern MOD.
#pragma once
#include <cstdint>

namespace vorn {

// Invalid operation, division by zero and overflow unmasked; round to
// nearest, even on ties.
constexpr uint16_t kDefaultControlWord = 0x1332;

constexpr uint16_t kInvalidMask = 0x0001;
constexpr uint16_t kZeroDivideMask = 0x0004;
constexpr uint16_t kOverflowMask = 0x0008;

enum class FloatFault : uint8_t { None, Invalid, ZeroDivide, Overflow };

// The fault an arithmetic result shows given its operands: NaN out of
// non-NaN operands is Invalid, an infinity out of finite ones Overflow.
FloatFault classifyResult(double result, double left, double right);
// True when `fault` traps under `controlWord`.
bool faultTraps(FloatFault fault, uint16_t controlWord);

// The word SET8087CW set on the calling thread (each thread keeps its own);
// a thread starts with kDefaultControlWord, and so does every run.
uint16_t currentControlWord();
void setCurrentControlWord(uint16_t word);

// Rounds to an integral double the way the word's rounding bits say.
double roundByControlWord(double value, uint16_t controlWord);

}  // namespace vorn
