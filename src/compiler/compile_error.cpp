// Locating compile errors: the first marker and the location text.
#include "compiler/compile_error.h"

#include <string>

namespace vorn::compiler {

namespace {

// The compiler writes <#_CR> and its kin for the user's <#CR>; show the
// user's form again.
Text showInternalTokens(TextView text) {
  // Only these three internal spellings are restored; any other `<` is copied unchanged.
  static constexpr struct { TextView internal, shown; } kTokens[] = {
      {u"<#_DBL>", u"<#DBL>"}, {u"<#_CR>", u"<#CR>"}, {u"<#_TAB>", u"<#TAB>"}};
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == u'<') {
      for (const auto& token : kTokens) {
        if (text.compare(i, token.internal.size(), token.internal) == 0) {
          out += token.shown;
          i += token.internal.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out.push_back(text[i++]);
  }
  return out;
}

Text decimal(int value) {
  std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

}  // namespace

Text CompiledProgram::originEntry(size_t statement) const {
  const Origin& origin = origins.at(statement);
  return decimal(origin.line) + u"," + origin.text;
}

// An index past the origins gives empty text. File 0, or a file index outside the file list, gets
// no name in front; file 2 gets files[2] followed by ": ".
Text locationText(const CompiledProgram& program, size_t statement, Language language) {
  if (statement >= program.origins.size()) return Text();
  const Origin& origin = program.origins[statement];
  Text out;
  if (origin.file != 0 && origin.file < program.files.size())
    out = program.files[origin.file] + u": ";
  out += message(MessageId::AtLine, language, decimal(origin.line));
  out += showInternalTokens(origin.text);
  return out;
}

// Returns the first marker's message with the prefix cut off, plus its location and index; nullopt
// when no statement is a marker.
std::optional<CompileError> firstMarker(const CompiledProgram& program, Language language) {
  for (size_t i = 0; i < program.statements.size(); ++i) {
    const Text& text = program.statements[i];
    if (isMarker(text))
      return CompileError{text.substr(kMarkerPrefix.size()), locationText(program, i, language), i};
  }
  return std::nullopt;
}

}  // namespace vorn::compiler
