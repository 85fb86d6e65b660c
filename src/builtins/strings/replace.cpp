// REPLACE and CHGMOJ (one function), and STRCONV.
#include "builtins/strings/string_functions.h"
#include "builtins/strings/string_messages.h"
#include "builtins/strings/text_units.h"
#include "platform/text_map.h"
#include "values/number_text.h"

namespace vorn::builtins::strings {

Status replace(BuiltinCall& call, Value& result) {
  Text text = call.text(0);
  Text old = call.text(1);
  const Text& replacement = call.text(2);
  foldYenInPlace(text);
  foldYenInPlace(old);
  if (text.empty() || old.empty()) {
    result = Value::text(std::move(text));
    return Status::ok();
  }
  // Matching runs on upper-cased copies of the same length, so offsets
  // found there cut the text as written.
  bool fold = !call.host().sameStr();
  Text foldedText, foldedOld;
  if (fold) {
    foldedText = platform::upperCaseSameLength(text);
    foldedOld = platform::upperCaseSameLength(old);
  }
  const Text& haystack = fold ? foldedText : text;
  const Text& needle = fold ? foldedOld : old;

  size_t at = haystack.find(needle);
  if (at == Text::npos) {
    result = Value::text(std::move(text));
    return Status::ok();
  }
  if (replacement.size() > old.size()) {
    // Count first, so a result beyond the limit fails before it is built.
    size_t count = 0;
    for (size_t p = at; p != Text::npos; p = haystack.find(needle, p + needle.size())) ++count;
    size_t grown = text.size() + count * (replacement.size() - old.size());
    if (count > kMaxTextUnits || grown > kMaxTextUnits)
      return Status::failure(stringMessage(StringMessage::TooLong, formatNumber(double(text.size()) +
                                                                                 double(count) * double(replacement.size() - old.size()))));
  }
  Text out;
  out.reserve(text.size());
  size_t done = 0;
  for (; at != Text::npos; at = haystack.find(needle, done)) {
    out.append(text, done, at - done);
    out.append(replacement);
    done = at + needle.size();
  }
  out.append(text, done, Text::npos);
  result = Value::text(std::move(out));
  return Status::ok();
}

Status strConv(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  Text out;
  uint32_t flags = static_cast<uint32_t>(call.integer(1));
  if (!platform::mapText(text, flags, out)) out = text;
  result = Value::text(std::move(out));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
