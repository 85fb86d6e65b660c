// The COM layer's own messages, English and Japanese. They follow
// "COM_Error:" when reported.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::com {

enum class ComMessage : uint8_t {
  NotAnObject,       // + text: what a member was asked of is no object
  TooManyArguments,  // + argument text: more than 15
  Unbalanced,        // + text: a bracket or quote does not close
  ByReferenceValue,  // + argument: VAR before no variable
  EmptyName,         // + argument: "= value" without a name
  BadMember,         // + text: a member text that cannot be taken apart
  ServerFault,       // + exception code: the server faulted inside a call
  ArgumentType,      // + argument: a value COM cannot take
  ResultType,        // + VARIANT type: a result without a script value
  NotRunning,        // + ProgID and title: no running object matched
  BadProgId,         // + ProgID: no class of that name
};

Text comMessage(ComMessage id, TextView detail = {});

}  // namespace vorn::builtins::com
