/*
 * Checks a built-in call's trimmed argument texts against its table row before a run. Each
 * argument up to the 36th is handed to the host as an expression, except name positions and empty
 * texts, and TOKEN's second argument must be a writable variable. The minimum count is tested only
 * after this walk, so the host hears about problems in the given arguments even when some are
 * lacking.
 */
#include "builtins/call_check.h"
#include "builtins/builtin_messages.h"

namespace vorn::builtins {

Status checkBuiltinCall(BuiltinId id, std::span<const Text> arguments, BuiltinCheckHost& host) {
  const BuiltinRow& row = builtinRow(id);
  for (size_t i = 0; i < arguments.size() && i < kMaxArguments; ++i) {
    const size_t position = i + 1;
    const Text& text = arguments[i];
    // This test comes before the name-position skip, so TOKEN's second argument is always judged
    // here.
    if (id == BuiltinId::Token && position == 2) {
      // TOKEN writes the rest of the text back into this variable.
      if (host.isConstantOrTextBlock(text))
        return Status::failure(builtinMessage(BuiltinMessage::ConstantNotAllowed, text));
      // RESULT is let through even where the host would call it a reserved word.
      if (text != u"RESULT")
        if (Text message = host.reservedWordMessage(text); !message.empty()) return Status::failure(message);
      continue;
    }
    // A name is passed unevaluated and an empty text has no expression, so neither is checked.
    if (row.names.has(position) || text.empty()) continue;
    // With kKeyNames, a one-character argument from position 2 is checked as a key name: "A" is
    // checked as VK_A.
    if ((row.flags & rows::kKeyNames) && position >= 2 && text.size() == 1)
      host.checkExpression(u"VK_"_t + text);
    else
      host.checkExpression(text);
  }
  if (arguments.size() < row.minArguments)
    return Status::failure(builtinMessage(BuiltinMessage::ArgumentLacking, row.name));
  return Status::ok();
}

}  // namespace vorn::builtins
