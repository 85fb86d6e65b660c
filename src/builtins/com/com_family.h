// COM automation: CREATEOLEOBJ, GETACTIVEOLEOBJ, GETOLEITEM and SAFEARRAY,
// and the run's objects (released at the run's end).
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::com {

extern const FamilyDescriptor kComFamily;

// The bodies behind the rows; the host build's stand-ins say they need
// Windows.
Status createOleObject(BuiltinCall& call, Value& result);
Status activeOleObject(BuiltinCall& call, Value& result);
Status oleItems(BuiltinCall& call, Value& result);
Status safeArray(BuiltinCall& call, Value& result);

// The platform's part of a run's start and end.
void beginComRun();
void endComRun();

// A failed COM step of a built-in: the COM error flag, then the error
// ("COM_Error:" + `error`) unless COM_ERR_IGN is in force, in which case
// the call gives `failed` quietly.
Status comFailure(BuiltinCall& call, TextView error, const Value& failed, Value& result);

// ERR_VALUE, what a failed COM call gives.
inline constexpr int32_t kComFailed = -999999;

}  // namespace vorn::builtins::com
