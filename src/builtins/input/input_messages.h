// The input family's messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::input {

enum class InputMessage : uint8_t {
  TouchLimit,  // a third touch contact
};

Text inputMessage(InputMessage id);
Text inputMessage(InputMessage id, bool japanese);

}  // namespace vorn::builtins::input
