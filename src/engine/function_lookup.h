// Which user function a called name means, seen from the code that calls it:
// inside module M a plain F is M.F before the global F, THIS.F is M.F,
// GLOBAL.F the global F, and .F inside WITH M is M.F.
#pragma once
#include <cstdint>
#include "compiler/function_table.h"
#include "values/frame.h"

namespace vorn::engine {

struct FoundFunction {
  int32_t position = -1;  // in the function table; -1 when not found
  Text module;            // the module the function's code runs in
  bool found() const { return position >= 0; }
};

// `exact` (include mode) looks the name up only as written.
FoundFunction findFunction(const compiler::FunctionTable& functions, TextView name, const Frame& frame, bool exact);

// Whether a dotted name belongs to a script module rather than to a COM
// object: M.X with M a module, .X inside WITH M, THIS.X or GLOBAL.X in
// module code. A name with more than one period never does.
bool isModuleMember(const compiler::ModuleTable* modules, TextView name, const Frame& frame);

// The position of the first top-level period (outside quotes, parentheses
// and brackets), or npos.
size_t topLevelPeriod(TextView text);

}  // namespace vorn::engine
