// Reading and compiling a script before its run.
#include "engine/program_loader.h"

namespace vorn::engine {

LoadedProgram loadProgram(TReadVrnFile& reader, Lines lines, TextView path,
                          compiler::DeclarationPass& declarations, Language language) {
  LoadedProgram loaded;
  // The changed flag is kept even when the reader then fails.
  loaded.changed = reader.load(lines, path);
  // A reader failure stops the load before compiling, and its error has an empty location.
  if (!reader.errorText().empty()) {
    loaded.error = compiler::CompileError{reader.errorText(), {}};
    loaded.readerError = true;
    return loaded;
  }
  compiler::CompileResult result = compiler::compileProgram(lines, declarations, language);
  // firstMarker over the compiled program is consulted only when compiling itself gave no error.
  if (!result.error) result.error = compiler::firstMarker(result.program, language);
  if (result.error) {
    reader.forgetLoadedFiles();
    loaded.error = std::move(result.error);
  }
  // The compiled program is returned even when an error is set.
  loaded.program = std::move(result.program);
  return loaded;
}

Text startErrorText(const compiler::CompileError& error) {
  // The message and the location are separated by CR LF.
  return error.location.empty() ? error.message : error.message + u"\r\n" + error.location;
}

}  // namespace vorn::engine
