// The operators of the language on Values. Each returns false when the step
// fails (a conversion, a fault under the control word, MOD by zero); the
// evaluator then sets its error flag and goes on with a neutral value.
// Results are 64-bit floats, except comparisons and "!" (Booleans) and "+"
// on texts (a text).
#pragma once
#include "values/expression_seams.h"
#include "values/expression_tree.h"

namespace vorn {

struct OperatorOptions {
  uint16_t controlWord = kDefaultControlWord;
  bool roundValue = false;   // compare floats unrounded
  bool sameStr = false;      // compare texts case-sensitively
  bool specialChar = false;  // keep the plain <#CR> forms
  bool byteStringFlag = false;
};

// *, /, MOD, -, AND, OR, XOR and "+": `left` becomes the result. "+" on a
// text held by nobody else appends in place.
[[nodiscard]] bool applyArithmetic(BinaryOp op, Value& left, const Value& right, const OperatorOptions& options);

// The six comparisons. `leftIsEmptyWord` / `rightIsEmptyWord`: that side was
// written as the word EMPTY, which compares as a marker of its own.
[[nodiscard]] bool compareValues(BinaryOp op, const Value& left, const Value& right, bool leftIsEmptyWord,
                                 bool rightIsEmptyWord, const OperatorOptions& options, Value& out);

// "!": TRUE when the operand is the number 0 (Empty counts as FALSE).
[[nodiscard]] bool logicalNot(const Value& operand, Value& out);
// A "-" sign: the negated number; a text must read as a number.
[[nodiscard]] bool negate(const Value& operand, Value& out);

// Whether a value passes for a number in the mixed-kind rules: number kinds
// and texts of the number grammar.
bool looksNumeric(const Value& value);

}  // namespace vorn
