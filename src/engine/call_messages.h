// The call machinery's own messages, in both languages.
#pragma once
#include "platform/language.h"
#include "platform/message_table.h"

namespace vorn::engine {

enum class CallMessage {
  CallDepth,          // runaway recursion
  UnknownFunction,    // no user, built-in or DLL function of that name
  NotAssignable,      // a VAR argument naming a constant or text block
  DefaultFailed,      // %1: the declaration line
  Exception,          // %1: what escaped the call
  ArgumentCount,      // %1: the function name
  NotAvailableYet,    // %1: DEF_DLL, THREAD
  ThreadLimit,        // a 65th script thread
  ThreadNotStarted,   // the system refused a script thread
};

Text callMessage(CallMessage id, Language language, TextView argument = {});

}  // namespace vorn::engine
