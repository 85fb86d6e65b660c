// What FGET and READINI hand back: a text that reads as a number comes back
// as a byte string, so that "+" adds it as a number.
#pragma once
#include "values/value.h"

namespace vorn::builtins::files {

Value readResult(Text text, bool keepAsText = false);

}  // namespace vorn::builtins::files
