// Evaluation of a parsed expression against a frame. Failures are status
// returns: a failed evaluation has reported its message (or was abandoned
// silently because TRY moved the running statement) and yields the byte 0.
#pragma once
#include "values/expression_seams.h"
#include "values/expression_tree.h"

namespace vorn {

// `shortCircuit`: the caller is a condition (IF, IFB, WHILE, REPEAT); it
// takes effect only under OPTION SHORTCIRCUIT. Returns false when the
// evaluation failed.
[[nodiscard]] bool evaluate(const Expression& expression, EvalContext& context, bool shortCircuit, Value& out);

// A text that is not part of a parsed expression (a parameter's default, an
// index inside a COM member reference): parsed once through the context's
// cache, or on the spot when it has none.
[[nodiscard]] bool evaluateText(TextView text, EvalContext& context, bool shortCircuit, Value& out);

}  // namespace vorn
