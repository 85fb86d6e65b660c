// The first steps of every run: read the script with its includes, compile
// it, and find the first compile error, before anything runs.
#pragma once
#include <optional>
#include "compiler/compile_error.h"
#include "compiler/declaration_pass.h"
#include "compiler/statement_compiler.h"
#include "source/script_reader.h"

namespace vorn::engine {

struct LoadedProgram {
  compiler::CompiledProgram program;
  bool changed = false;  // a file is new or changed since the last load
  bool readerError = false;  // the error is the reader's: no script to compile
  // Set when the run must not start: the reader's error text (message only),
  // or a compile error with its location.
  std::optional<compiler::CompileError> error;
};

// `lines` holds the unsaved text to run when no file exists at `path`. After
// a compile error the reader forgets its files, so the next load counts as
// changed.
LoadedProgram loadProgram(TReadVrnFile& reader, Lines lines, TextView path,
                          compiler::DeclarationPass& declarations, Language language);

// The text shown for an error that stops a run before it starts: the message,
// then the location on its own line when there is one.
Text startErrorText(const compiler::CompileError& error);

}  // namespace vorn::engine
