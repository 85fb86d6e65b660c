// The messages of DLL calls, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::dll {

enum class DllMessage : uint8_t {
  StructureNotClosed,   // a "{" without its "}" (or the reverse)
  NoDllName,            // the declaration names no DLL
  InvalidType,          // a parameter type that cannot be passed
  NotDll,               // + DLL name: it does not load
  NotDllFunction,       // + function name: no such export
  BadReturnType,        // the return type cannot be returned
  ArgumentType,         // a value that does not fit, a fault in the call, a full table
  StructureTooLarge,    // message box text, no script error
  ArgumentCount,        // + name, + expected count
  NeedsWindows,         // + name: the host build cannot call DLLs
  NotSupported,         // + type: VARIANT and SAFEARRAY
};

Text dllMessage(DllMessage id, TextView first = {}, TextView second = {});

}  // namespace vorn::dll
