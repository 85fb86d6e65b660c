// TOKEN: cuts the first token off the text a variable holds and stores the
// rest back in the variable.
#include "builtins/argument_text.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/assign_reference.h"

namespace vorn::builtins::strings {


Status token(BuiltinCall& call, Value& result) {
  const Text& delimiters = call.text(0);
  TextView reference = trim(call.text(1));
  bool merge = call.integer(2) != 0;
  bool quotes = call.integer(3) != 0;
  Value held;
  if (!call.host().evaluate(reference, held)) return Status::silent();
  // A text is read where it lies: a loop cutting a long text token by token
  // copies only the rest each time.
  Text converted;
  if (!held.isText()) converted = argumentText(held);
  TextView text = held.isText() ? TextView(held.textPayload()) : TextView(converted);

  auto isDelimiter = [&](char16_t c) { return delimiters.find(c) != Text::npos; };
  size_t start = 0;
  if (merge)
    while (start < text.size() && isDelimiter(text[start])) ++start;
  size_t at = start;
  bool quoted = false;
  for (; at < text.size(); ++at) {
    char16_t c = text[at];
    if (quotes && c == u'"') quoted = !quoted;
    if (!quoted && isDelimiter(c)) break;
  }
  bool found = at < text.size();
  Text piece(text.substr(start, at - start));
  TextView rest = found ? text.substr(at + 1) : TextView();
  if (merge) {
    size_t skip = 0;
    while (skip < rest.size() && isDelimiter(rest[skip]) && !(quotes && rest[skip] == u'"')) ++skip;
    rest.remove_prefix(skip);
  }
  Value restValue = (found && !merge) || !rest.empty() ? Value::text(rest) : Value::empty();
  if (held.isText() && restValue.isText()) restValue.noteTextPartOf(held);
  if (Status s = assignReference(call, reference, restValue); s.failed()) return s;
  result = Value::text(std::move(piece));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
