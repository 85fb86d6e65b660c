// The messages of the built-in call machinery, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins {

enum class BuiltinMessage : uint8_t {
  DefinitionWrong,     // + argument text: a text at a numeric position
  TooManyArguments,    // more than 36 arguments
  NonNumeric,          // + argument text: numeric group
  ArgumentLacking,     // + name: static check, fewer than the minimum
  ConstantNotAllowed,  // + name: TOKEN's second argument
  NotAvailable,        // + name: no family implements it yet
  NotSupported,        // + name: the XL* functions
};

Text builtinMessage(BuiltinMessage id, TextView detail = {});
Text builtinMessage(BuiltinMessage id, bool japanese, TextView detail);

}  // namespace vorn::builtins
