// The process family's messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::process {

enum class ProcessMessage : uint8_t {
  SleepTooMany,      // SLEEP with two or more arguments
  WrongDate,         // + the date text: GETTIME could not read it
  ArrayUnspecified,  // + the name: SETCLEAR on something that is no array
  WindowsOnly,       // + the function's name: the host build cannot do it
};

Text processMessage(ProcessMessage id, TextView detail = {});
Text processMessage(ProcessMessage id, bool japanese, TextView detail);

}  // namespace vorn::builtins::process
