// IDispatch calls as the COM layer makes them: names to DISPIDs and Invoke,
// each guarded so that a fault inside an in-process server becomes a failed
// call, and the text of a failure as "COM_Error:" shows it.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::com {

// A failed call: the HRESULT, or the fault's code when the server faulted.
struct ComFailure {
  HRESULT code = S_OK;
  uint32_t fault = 0;
  Text description;  // the server's own text, when it gave one
};

// The text of a failure: the server's description, else the system's text
// for the code, else the code in hexadecimal.
Text failureText(const ComFailure& failure);

// Joins the calling thread to COM once (an apartment of its own when it
// has none yet).
void ensureCom();

// DISPIDs of `names` (the member, then named arguments).
bool dispatchIds(IDispatch* object, const std::vector<Text>& names, std::vector<DISPID>& ids, ComFailure& failure);

// IDispatch::Invoke; `result` may be null.
bool invoke(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, ComFailure& failure);

}  // namespace vorn::builtins::com

#include "values/value.h"

namespace vorn::builtins::com {

// A member called from the program itself with ready values (written
// order): flags METHOD | PROPERTYGET unless given. `out` may be null.
bool callByName(IDispatch* object, TextView name, const std::vector<Value>& arguments, Value* out,
                ComFailure& failure, WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET);

}  // namespace vorn::builtins::com
