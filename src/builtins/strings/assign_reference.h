// Assignment to a variable or element named by a text (A, A[i], H["k"]),
// with the store's usual rules: local, then global, then a new local.
#pragma once
#include "builtins/builtin_call.h"

namespace vorn::builtins::strings {

Status assignReference(BuiltinCall& call, TextView reference, const Value& value);

}  // namespace vorn::builtins::strings
