// The string family's own messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::strings {

enum class StringMessage : uint8_t {
  RangeCheck,      // VARTYPE kind outside 0..65535
  TooLong,         // + character count: a result beyond kMaxTextUnits
  BadUrlEscape,    // + the escape: DECODE of a malformed URL text
  NotAnObject,     // + argument text: VARTYPE(x, VAR_DISPATCH) of no object
  ConversionError, // + conversion message: VARTYPE to a kind the value cannot take
};

Text stringMessage(StringMessage id, TextView detail = {});

// The longest text a string function builds: 64M units (128 MB), well inside
// a 32-bit process; a width or count beyond it is an error, not an attempt.
constexpr size_t kMaxTextUnits = size_t(1) << 26;

}  // namespace vorn::builtins::strings
