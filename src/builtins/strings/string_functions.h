// The bodies of the string family, one group per file; string_table.cpp
// registers them.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::strings {

// The family's rows (string_table.cpp), listed in builtins/families.cpp.
extern const FamilyDescriptor kStringFamily;

// length.cpp
Status length(BuiltinCall& call, Value& result);
Status lengthUnits(BuiltinCall& call, Value& result);
Status lengthBytes(BuiltinCall& call, Value& result);
// copy_pos.cpp
Status copy(BuiltinCall& call, Value& result);
Status copyBytes(BuiltinCall& call, Value& result);
Status pos(BuiltinCall& call, Value& result);
Status posBytes(BuiltinCall& call, Value& result);
// char_codes.cpp
Status chr(BuiltinCall& call, Value& result);
Status chrBytes(BuiltinCall& call, Value& result);
Status asc(BuiltinCall& call, Value& result);
Status ascBytes(BuiltinCall& call, Value& result);
Status isUnicode(BuiltinCall& call, Value& result);
// numbers.cpp
Status trimText(BuiltinCall& call, Value& result);
Status val(BuiltinCall& call, Value& result);
Status chkNum(BuiltinCall& call, Value& result);
// format.cpp
Status format(BuiltinCall& call, Value& result);
// token.cpp
Status token(BuiltinCall& call, Value& result);
// betweenstr.cpp
Status betweenStr(BuiltinCall& call, Value& result);
// replace.cpp
Status replace(BuiltinCall& call, Value& result);
Status strConv(BuiltinCall& call, Value& result);
// split_join.cpp
Status split(BuiltinCall& call, Value& result);
Status join(BuiltinCall& call, Value& result);
// encode.cpp, decode.cpp
Status encode(BuiltinCall& call, Value& result);
Status decode(BuiltinCall& call, Value& result);
// vartype.cpp
Status varType(BuiltinCall& call, Value& result);
// eval.cpp
Status eval(BuiltinCall& call, Value& result);

}  // namespace vorn::builtins::strings
