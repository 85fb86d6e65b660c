// The host build has no COM: its bodies say they are not available here.
#include "builtins/com/com_family.h"
#include "builtins/families.h"

namespace vorn::builtins::com {

Status createOleObject(BuiltinCall& call, Value& result) { return notAvailable(call, result); }
Status activeOleObject(BuiltinCall& call, Value& result) { return notAvailable(call, result); }
Status oleItems(BuiltinCall& call, Value& result) { return notAvailable(call, result); }
void beginComRun() {}
void endComRun() {}

}  // namespace vorn::builtins::com
