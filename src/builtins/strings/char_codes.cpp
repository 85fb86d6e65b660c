// CHR and ASC over code points, CHRB and ASCB over ANSI bytes, ISUNICODE.
#include "builtins/strings/ansi_text.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/text_units.h"
#include "platform/codepage.h"

namespace vorn::builtins::strings {

Status chr(BuiltinCall& call, Value& result) {
  int64_t code = call.integer(0);
  Text out;
  if (code < 0) {
    // A negative code keeps its low 16 bits, so -1 gives U+FFFF.
    out.push_back(char16_t(code & 0xFFFF));
  } else if (code <= 0xFFFF) {
    out.push_back(char16_t(code));
  } else if (code <= 0x10FFFF) {
    code -= 0x10000;
    // For 0x1F600: 0xF600 after the subtraction, high unit 0xD800 + 0x3D = 0xD83D, low 0xDC00 +
    // 0x200 = 0xDE00. Codes above 0x10FFFF give the empty text.
    out.push_back(char16_t(0xD800 + (code >> 10)));
    out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
  }
  result = Value::text(std::move(out));
  return Status::ok();
}

Status chrBytes(BuiltinCall& call, Value& result) {
  // Only the low byte is kept, so 0x141 gives 0x41; the result is a byte string.
  result = byteStringResult(call, Bytes(1, char(call.integer(0) & 0xFF)));
  return Status::ok();
}

Status asc(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  double code = 0;
  if (!text.empty()) {
    code = text[0];
    // A valid surrogate pair reads as one code point; a lone surrogate gives its own unit, and
    // empty text gives 0.
    if (isHighSurrogate(text[0]) && text.size() > 1 && isLowSurrogate(text[1]))
      code = 0x10000 + ((text[0] - 0xD800) << 10) + (text[1] - 0xDC00);
  }
  result = Value::number(code);
  return Status::ok();
}

Status ascBytes(BuiltinCall& call, Value& result) {
  // Two characters are converted so that a double-byte character is not cut; only its first byte
  // is returned.
  Bytes bytes = call.value(0).isBytes() ? argumentBytes(call, 0) : toAnsi(TextView(call.text(0)).substr(0, 2));
  result = Value::number(bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]));
  return Status::ok();
}

Status isUnicode(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  Bytes bytes;
  bool exact = platform::encodeAnsi(text, bytes);
  // Text counts as Unicode when the ANSI encoding is inexact or does not decode back to the same
  // text.
  result = Value::boolean(!exact || platform::decodeAnsi(bytes) != text);
  return Status::ok();
}

}  // namespace vorn::builtins::strings
