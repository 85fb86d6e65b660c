// The string family's own messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"
// kMaxTextUnits and checkTextLength: a width or count beyond the limit is
// an error, not an attempt.
#include "values/memory_errors.h"

namespace vorn::builtins::strings {

enum class StringMessage : uint8_t {
  RangeCheck,      // VARTYPE kind outside 0..65535
  BadUrlEscape,    // + the escape: DECODE of a malformed URL text
  NotAnObject,     // + argument text: VARTYPE(x, VAR_DISPATCH) of no object
  ConversionError, // + conversion message: VARTYPE to a kind the value cannot take
};

Text stringMessage(StringMessage id, TextView detail = {});

}  // namespace vorn::builtins::strings
