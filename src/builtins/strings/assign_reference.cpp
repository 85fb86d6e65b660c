// Assignment to a variable or element named by a text, for TOKEN and EVAL.
#include "builtins/strings/assign_reference.h"
#include "values/messages.h"
#include "values/reference.h"
#include "values/variable_store.h"

namespace vorn::builtins::strings {

// Writes `value` to the variable or element the reference names.
Status assignReference(BuiltinCall& call, TextView reference, const Value& value) {
  ReferenceParts parts;
  if (!splitReference(reference, parts) || trim(parts.base).empty())
    return Status::failure(messageText(Message::BadVariableName, reference));
  TextView base = trim(parts.base);
  std::vector<Value> indices;
  for (TextView index : parts.indices) {
    Value v;
    if (!call.host().evaluate(index, v)) return Status::silent();
    indices.push_back(std::move(v));
  }
  NameSite site(base);
  AssignOptions options;
  options.indexed = parts.indexed;
  return assignVariable(call.frame(), call.host().globals(), site, base, reference, indices, value, options);
}


}  // namespace vorn::builtins::strings
