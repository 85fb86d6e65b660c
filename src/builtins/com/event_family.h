// OLEEVENT and the run's event sinks, which the run's end disconnects.
// Its own family beside the COM family (com_family.h): the sink table is
// the only state it keeps.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::com {

extern const FamilyDescriptor kEventFamily;

// The body behind the row and the run's end; the host build's stand-ins
// say OLEEVENT needs Windows.
Status oleEventBody(BuiltinCall& call, Value& result);
void endEventRun();

}  // namespace vorn::builtins::com
