// The host build has no COM: OLEEVENT is not available here.
#include "builtins/com/event_family.h"
#include "builtins/families.h"

namespace vorn::builtins::com {

Status oleEventBody(BuiltinCall& call, Value& result) { return notAvailable(call, result); }
void endEventRun() {}

}  // namespace vorn::builtins::com
