// The statement compiler: turns the reader's line list into the compiled
// program. Each file arrives wrapped as `PROCEDURE <name>()` … `FEND` … rest,
// the main file first as `__MAIN__`; every physical line keeps one entry, so
// the file and line of each statement follow from the layout.
//
// Syntax errors become marker statements (see firstMarker); only an unclosed
// MODULE/CLASS or TEXTBLOCK, an error the declaration pass reports at once, or
// an internal failure stop the compile, and come back as `error`.
#pragma once
#include <optional>
#include <vector>

#include "compiler/compile_error.h"
#include "compiler/compiled_program.h"
#include "compiler/declaration_pass.h"

namespace vorn::compiler {

struct CompileResult {
  CompiledProgram program;
  // Set when the compile stopped; the program is then incomplete and must
  // not run.
  std::optional<CompileError> error;
};

CompileResult compileProgram(const std::vector<Text>& lines, DeclarationPass& declarations,
                             Language language);

}  // namespace vorn::compiler
