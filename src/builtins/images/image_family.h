// The image family: CHKIMG, PEEKCOLOR and SAVEIMG.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::images {

Status checkImage(BuiltinCall& call, Value& result);  // CHKIMG
Status peekColour(BuiltinCall& call, Value& result);  // PEEKCOLOR
Status saveImage(BuiltinCall& call, Value& result);   // SAVEIMG

extern const FamilyDescriptor kImageFamily;

}  // namespace vorn::builtins::images
