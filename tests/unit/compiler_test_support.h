// Building compiled programs from hand-made reader output in tests.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "compiler/statement_compiler.h"
#include "platform/text.h"

namespace vorn::compiler::test {

using Lines = std::vector<Text>;

// The main file as the reader wraps it, without functions.
inline Lines mainFile(std::initializer_list<const char16_t*> body) {
  Lines lines{u"PROCEDURE __MAIN__()"};
  for (const char16_t* line : body) lines.emplace_back(line);
  lines.emplace_back(u"FEND");
  return lines;
}

inline CompileResult compile(const Lines& lines, Language language = Language::English) {
  ScopeOnlyDeclarations declarations;
  return compileProgram(lines, declarations, language);
}

// The compiled text of statement `index` of a main body (index 1 is the
// body's first line).
inline Text statementOf(const CompileResult& result, size_t index) {
  return result.program.statements.at(index);
}

inline std::string narrow(TextView text) { return toUtf8(text); }

}  // namespace vorn::compiler::test

namespace vorn::compiler::test {

// The message the run would stop with: an error reported at once, else the
// first marker; empty when the program compiles clean.
inline Text firstError(const Lines& lines, Language language = Language::English) {
  CompileResult result = compile(lines, language);
  if (result.error) return result.error->message;
  auto marker = firstMarker(result.program, language);
  return marker ? marker->message : Text();
}

}  // namespace vorn::compiler::test
