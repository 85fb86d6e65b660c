// The calculations of the numeric group (INT, ABS, ..., ARCTAN) on their
// prepared numbers, apart from the call machinery so they test on their own.
// Work runs in long double (the x87's extended precision on both builds)
// with every exception masked; each step's result is classified and a fault
// the control word leaves unmasked becomes the call error.
#pragma once
#include <cstdint>
#include "builtins/builtin_table.h"
#include "values/status.h"
#include "values/value.h"

namespace vorn::builtins::math {

// `arguments` holds the three numbers of the call (missing ones are 0).
Status computeNumeric(BuiltinId id, const double (&arguments)[3], uint16_t controlWord, Value& out);

}  // namespace vorn::builtins::math
