// The seam between the statement compiler and the declaration pass. The
// compiler calls declare() on every statement right after appending it (also
// on each statement a one-line IF expands to and each part of a split line);
// the pass may rewrite the statement (to an empty statement or a marker). The
// compiler reads the pass's scope to know whether a text block, module or
// function is open. While lines are being compiled the program holds
// statements and origins only; kinds and parts are filled at the end.
#pragma once
#include <optional>

#include "compiler/compile_error.h"
#include "compiler/compiled_program.h"

namespace vorn::compiler {

struct DeclarationScope {
  Text module;                    // open MODULE or CLASS, empty outside
  size_t moduleStatement = 0;
  bool insideFunction = false;
  bool procedure = false;         // the open function is a PROCEDURE
  Text functionName;              // qualified with the module
  bool insideTextBlock = false;
  size_t textBlockStatement = 0;

  // Follows the block structure of declarations: TEXTBLOCK/ENDTEXTBLOCK,
  // MODULE/CLASS and their ends, FUNCTION/PROCEDURE and FEND.
  void follow(TextView statement, size_t index);
};

class DeclarationPass {
 public:
  virtual ~DeclarationPass() = default;
  // A new compile starts.
  virtual void start() = 0;
  // An error returned here is reported at once and stops the compile.
  [[nodiscard]] virtual std::optional<CompileError> declare(CompiledProgram& program,
                                                            size_t statement) = 0;
  virtual const DeclarationScope& scope() const = 0;
};

// Registers nothing and rewrites nothing; it only follows the scope the
// compiler needs. Used until the full declaration pass is plugged in, and by
// tests of the compiler alone.
class ScopeOnlyDeclarations final : public DeclarationPass {
 public:
  void start() override { scope_ = {}; }
  std::optional<CompileError> declare(CompiledProgram& program, size_t statement) override {
    scope_.follow(program.statements[statement], statement);
    return std::nullopt;
  }
  const DeclarationScope& scope() const override { return scope_; }

 private:
  DeclarationScope scope_;
};

}  // namespace vorn::compiler
