/*
 * Turns a text read from a file or INI into a value: numeric text becomes ANSI bytes, unless the
 * caller keeps it as text.
 */
#include "builtins/files/read_result.h"
#include "platform/codepage.h"
#include "values/number_text.h"

namespace vorn::builtins::files {

Value readResult(Text text, bool keepAsText) {
  if (keepAsText || !isNumericText(text, true, false)) return Value::text(std::move(text));
  Bytes bytes;
  platform::encodeAnsi(text, bytes);
  return Value::bytes(std::move(bytes));
}

}  // namespace vorn::builtins::files
