// A compile error reported before the run: its message and where it is.
#pragma once
#include <optional>

#include "compiler/compile_messages.h"
#include "compiler/compiled_program.h"

namespace vorn::compiler {

struct CompileError {
  Text message;
  Text location;           // "at line N: text", with the include name in front
  size_t statement = kNoStatement;
  static constexpr size_t kNoStatement = static_cast<size_t>(-1);
};

// The location of a statement: for an included file its include name and
// ": ", then "at line N: " (or "N行目: ") and the source line, the compiler's
// internal tokens shown as written.
Text locationText(const CompiledProgram& program, size_t statement, Language language);

// The first error marker in program order, anywhere in the program.
std::optional<CompileError> firstMarker(const CompiledProgram& program, Language language);

}  // namespace vorn::compiler
