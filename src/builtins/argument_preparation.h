// Evaluating a call's argument texts into the prepared arguments of
// builtins/builtin_call.h, by the rules in the function's row. Both return
// a failed Status when the body must not run: with a message for the caller
// to report, or silent when the evaluator has reported already or the run
// is stopping.
#pragma once
#include <span>
#include "builtins/builtin_call.h"

namespace vorn::builtins {

// The general group: up to 36 arguments (texts trimmed, as split); names
// unevaluated, the rest evaluated and converted to text, number and
// integer; a text at a numeric position is "Definition is wrong"; a 37th
// argument is refused.
Status prepareArguments(BuiltinCall& call, std::span<const Text> arguments);

// The numeric group: the first three arguments evaluated as numbers; one
// that is no number is "Is non-numeric"; the rest are ignored.
Status prepareNumericArguments(BuiltinCall& call, std::span<const Text> arguments);

}  // namespace vorn::builtins
