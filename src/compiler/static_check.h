// The whole-program check before a run: every function of the compiled
// program is walked once, statement by statement, without running it. Block
// and loop structure the pairing cannot see (BREAK outside loops, WITH
// pairs), the declarations of each function (undefined, misused and
// redefined names), argument counts of calls and every expression (in the
// evaluator's check mode) are checked. Only the first problem is reported.
//
// When to run it: the marker scan (firstMarker, compile_error.h) before
// every run; the full check only when the reader says a file is new or
// changed since the last load, and again after a run the check refused
// (forget the loaded files then, so the next load counts as changed).
#pragma once
#include <optional>
#include "compiler/compile_error.h"
#include "compiler/function_table.h"
#include "compiler/run_options.h"
#include "values/globals.h"

namespace vorn::compiler {

// What the check reads: the program and what its compile declared.
struct CheckedProgram {
  const CompiledProgram& program;
  const DeclarationTables& tables;
  GlobalStore& globals;      // constants, text blocks, globals, DLL names
  const RunOptions& options; // OPTION EXPLICIT
};

// The first problem, with the location of the statement being checked (for
// a parameter list, of its declaration line); nullopt when the program
// passes.
std::optional<CompileError> checkProgram(const CheckedProgram& checked, Language language);

// What a run does before it starts: the first marker anywhere, then, when a
// file changed, the full check.
std::optional<CompileError> checkBeforeRun(const CheckedProgram& checked, bool changed, Language language);

}  // namespace vorn::compiler
