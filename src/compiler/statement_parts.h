// The parts of the statements the executor would otherwise cut up every
// time they run: DIM, HASHTBL, BREAK/CONTINUE counts, a DEF_DLL met while
// running and the call of `X = THREAD F(...)`. Reading them never fails;
// what cannot be read is kept for the run to report.
#pragma once
#include "compiler/compiled_program.h"

namespace vorn::compiler {

// The parts of a statement of `kind` whose compiled text is `text` (the
// rest after its keyword); nothing for the other kinds.
StatementParts statementParts(StatementKind kind, TextView text);

// The call after the word of an assignment's right side `THREAD F(...)`, or
// empty.
Text threadCallOf(TextView value);

}  // namespace vorn::compiler
