// OLEEVENT's messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::com {

enum class EventMessage : uint8_t {
  FromThread,       // OLEEVENT called from a script thread
  NoFunction,       // %1: the handler's name, which names no user function
  NotAcquired,      // the interface or event is not in the object's type library
};

Text eventMessage(EventMessage id, TextView detail = {});
Text eventMessage(EventMessage id, bool japanese, TextView detail);

}  // namespace vorn::builtins::com
