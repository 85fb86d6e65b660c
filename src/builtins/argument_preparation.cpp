/*
 * Evaluates a call's argument texts into the call's PreparedArguments, filling each position's
 * text, number, integer and numeric flag and keeping the first two evaluated values.
 * prepareArguments follows the flags and position sets of the function's row, while
 * prepareNumericArguments turns each argument into a number and refuses one that is not. Both
 * check host.stopping() before each argument and return silent when an evaluation fails, since the
 * evaluator has reported already.
 */
#include "builtins/argument_preparation.h"
#include "builtins/argument_text.h"
#include "builtins/builtin_messages.h"
#include "values/convert.h"
#include "values/number_text.h"

namespace vorn::builtins {

namespace {

// Blank texts need no evaluator: they are Empty.
bool evaluateArgument(BuiltinHost& host, TextView text, Value& out) {
  // Whitespace-only text counts as blank, so it gives Empty without reaching host.evaluate.
  if (trim(text).empty()) {
    out = Value();
    return true;
  }
  return host.evaluate(text, out);
}

// The language reads argument numbers strictly (1E+5, not 1E5). A number
// value always counts, though: large numbers are written "1E15", which the
// strict reading would refuse.
void readNumber(PreparedArguments& prepared, size_t i, bool fromNumberValue) {
  const Text& text = prepared.textAt(i);
  double number = 0;
  // The second, lenient isNumericText reading is tried only for a value of a number kind, so the
  // typed text 1E5 stays non-numeric.
  bool numeric = isNumericText(text, false, true) || (fromNumberValue && isNumericText(text));
  // On refusal the position keeps numeric false and its number and integer unchanged.
  if (!numeric || !parseNumber(text, number)) return;
  prepared.numeric[i] = true;
  prepared.numbers[i] = number;
  prepared.integers[i] = truncatedInteger(number);
}

}  // namespace

Status prepareArguments(BuiltinCall& call, std::span<const Text> arguments) {
  const BuiltinRow& row = call.row();
  PreparedArguments& prepared = call.prepared();
  BuiltinHost& host = call.host();
  for (size_t i = 0; i < arguments.size() && i < kMaxArguments; ++i) {
    if (host.stopping()) return Status::silent();
    const size_t position = i + 1;
    // Count grows before the position is read, so after an early failure it includes the failing
    // argument.
    prepared.count = position;
    Text& text = prepared.texts[i];
    bool fromNumberValue = false;
    if (row.names.has(position)) {
      text = arguments[i];
    } else {
      Text keyName;
      TextView source = arguments[i];
      // From the second argument on, a one-character argument text such as A is evaluated as the
      // name VK_A.
      if ((row.flags & rows::kKeyNames) && position >= 2 && source.size() == 1) {
        keyName = u"VK_"_t + Text(source);
        source = keyName;
      }
      Value value;
      if (!evaluateArgument(host, source, value)) return Status::silent();
      // A key given as a one-letter text ("A", "7") is that key's code.
      if ((row.flags & rows::kKeyNames) && position >= 2 && value.isText() && value.textPayload().size() == 1) {
        const char16_t c = asciiUpper(value.textPayload()[0]);
        // Only ASCII letters and digits become codes; a lowercase a is uppercased first and so
        // gives 65.
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) value = Value::integer(c);
      }
      fromNumberValue = value.isNumberKind();
      if (position == 1 && (row.flags & rows::kRawFirst)) {
        text.clear();
      } else if (position == 1 && (row.flags & rows::kObjectAsSource) && value.isObject()) {
        text = arguments[i];
      } else if (i < 2 && value.isText()) {
        text.clear();
        prepared.textInValue[i] = true;
      } else {
        text = argumentText(value);
      }
      // This move must precede readNumber, which reads textAt(i) and so needs values[i] in place
      // when textInValue is set.
      if (i < 2) prepared.values[i] = std::move(value);
    }
    readNumber(prepared, i, fromNumberValue);
    const Text& read = prepared.textAt(i);
    // A position passes when numeric, when the row allows text there, or when the row allows only
    // empty text and it is empty.
    bool allowed = prepared.numeric[i] || row.mayBeText.has(position) ||
                   (row.emptyOnly.has(position) && read.empty());
    if (!allowed) return Status::failure(builtinMessage(BuiltinMessage::DefinitionWrong, read));
  }
  // The refusal comes only after the first kMaxArguments positions have been prepared; later ones
  // are never evaluated.
  if (arguments.size() > kMaxArguments) return Status::failure(builtinMessage(BuiltinMessage::TooManyArguments));
  return Status::ok();
}

Status prepareNumericArguments(BuiltinCall& call, std::span<const Text> arguments) {
  PreparedArguments& prepared = call.prepared();
  // Arguments past kMaxNumericArguments are neither evaluated nor refused.
  for (size_t i = 0; i < arguments.size() && i < kMaxNumericArguments; ++i) {
    if (call.host().stopping()) return Status::silent();
    Value value;
    if (!evaluateArgument(call.host(), arguments[i], value)) return Status::silent();
    prepared.count = i + 1;
    prepared.texts[i] = argumentText(value);
    double number = 0;
    if (!toNumber(value, number))
      return Status::failure(builtinMessage(BuiltinMessage::NonNumeric, prepared.texts[i]));
    prepared.numeric[i] = true;
    prepared.numbers[i] = number;
    prepared.integers[i] = truncatedInteger(number);
    if (i < 2) prepared.values[i] = std::move(value);
  }
  return Status::ok();
}

}  // namespace vorn::builtins
