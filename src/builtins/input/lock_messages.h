// The messages of LOCKHARD, LOCKHARDEX, MUSCUR and SETHOTKEY, English and
// Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::input {

enum class LockMessage : uint8_t {
  HotKeyFromThread,  // SETHOTKEY on a script thread
  NoHandler,         // + the name: SETHOTKEY's handler is no user function
};

Text lockMessage(LockMessage id, TextView detail = {});
Text lockMessage(LockMessage id, bool japanese, TextView detail);

}  // namespace vorn::builtins::input
