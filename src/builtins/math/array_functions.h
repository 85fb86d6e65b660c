// The bodies of the array and math family, registered in math_family.cpp.
#pragma once
#include "builtins/builtin_call.h"

namespace vorn::builtins::math {

Status numericFunction(BuiltinCall& call, Value& result);  // INT ... ARCTAN
Status randomNumber(BuiltinCall& call, Value& result);     // RANDOM
Status setControlWord(BuiltinCall& call, Value& result);   // SET8087CW
Status resizeArray(BuiltinCall& call, Value& result);      // RESIZE
Status shiftArray(BuiltinCall& call, Value& result);       // SHIFTARRAY
Status calcArray(BuiltinCall& call, Value& result);        // CALCARRAY
Status sliceArray(BuiltinCall& call, Value& result);       // SLICE
Status qsortArray(BuiltinCall& call, Value& result);       // QSORT

}  // namespace vorn::builtins::math
