// The dialogs' messages and captions, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::dialogs {

enum class DialogMessage : uint8_t {
  MenuParameterError,  // POPUPMENU could not build or show its menu
  Yes,
  No,
  Ok,
  Cancel,
  Abort,
  Retry,
  Ignore,
};

Text dialogMessage(DialogMessage id);
Text dialogMessage(DialogMessage id, bool japanese);

// The caption of a message box button flag (4 Yes ... 64 Ignore).
Text buttonCaption(int32_t flag, bool japanese);

}  // namespace vorn::builtins::dialogs
