// ANSI code page views for the -B functions.
#include "builtins/strings/ansi_text.h"
#include "platform/codepage.h"

namespace vorn::builtins::strings {

Bytes toAnsi(TextView text) {
  Bytes out;
  // Code page 932 writes the yen sign as 0x5C, its backslash position; the
  // exact conversion would give the default character instead.
  if (platform::ansiCodePage() == 932 && text.find(u'\u00A5') != TextView::npos) {
    Text folded(text);
    for (char16_t& c : folded)
      if (c == 0x00A5) c = u'\\';
    (void)platform::encodeAnsi(folded, out);
    return out;
  }
  (void)platform::encodeAnsi(text, out);
  return out;
}

Bytes argumentBytes(const BuiltinCall& call, size_t i) {
  const Value& value = call.value(i);
  if (value.isBytes()) return value.bytesPayload();
  return toAnsi(call.text(i));
}

bool isLeadByte(unsigned codePage, unsigned char byte) {
  switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
  }
}

size_t characterBytes(unsigned codePage, std::string_view bytes, size_t at) {
  return isLeadByte(codePage, static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
}

bool hasDoubleByte(unsigned codePage, std::string_view bytes) {
  for (char b : bytes)
    if (isLeadByte(codePage, static_cast<unsigned char>(b))) return true;
  return false;
}

Value byteStringResult(BuiltinCall& call, Bytes bytes) {
  call.frame().byteStringFlag = true;
  return Value::bytes(std::move(bytes));
}

}  // namespace vorn::builtins::strings
