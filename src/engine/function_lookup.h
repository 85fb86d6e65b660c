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
// object, by the scanner's namesModuleMember.
bool isModuleMember(const compiler::ModuleTable* modules, TextView name, const Frame& frame);

}  // namespace vorn::engine
