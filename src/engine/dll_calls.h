// Calls of functions declared with DEF_DLL: the dispatch's side. The
// argument values come from the calling frame; VAR and array arguments are
// written back into its variables.
#pragma once
#include <cstdint>
#include "values/expression_seams.h"
#include "values/expression_sites.h"

namespace vorn::engine {

struct RunShared;

// `declaration` is the DLL table's position of the called name.
bool callDeclaredDll(RunShared& shared, Frame& callerFrame, const CallSite& site, EvalContext& caller,
                     int32_t declaration, Value& result);

}  // namespace vorn::engine
