// ENCODE: text into the ANSI code page, URL form, UTF-8, HTML form or byte
// arrays.
#include "builtins/strings/ansi_text.h"
#include "builtins/strings/string_functions.h"
#include <new>
#include "values/array_data.h"

namespace vorn::builtins::strings {

namespace {

// Escapes only the four characters DECODE mode 4 always decodes; every other unit, the apostrophe
// included, is copied.
Text htmlEncoded(TextView text) {
  Text out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'"': out += u"&quot;"; break;
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// ASCII letters, digits and the listed punctuation pass unescaped; every byte of 0x80 or above is
// escaped.
bool urlSafe(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
         Bytes("@!$'()*-._").find(char(b)) != Bytes::npos;
}

// Works on bytes, with lower-case hexadecimal digits, so "a b/" gives "a+b%2f".
Bytes urlEncoded(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  Bytes out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (urlSafe(b)) {
      out.push_back(c);
    } else if (b == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  return out;
}

// An array of bytes, index 0 up; Null for no bytes.
Value byteArray(std::string_view bytes) {
  if (bytes.empty()) return Value::null();
  // A byte run longer than an array may hold throws bad_alloc instead of building the array.
  if (bytes.size() > size_t(ArrayData::kMaxElements)) throw std::bad_alloc();
  Value array = makeArray({Dimension{0, static_cast<int32_t>(bytes.size())}}, Kind::Byte);
  ArrayData& data = array.arrayForWrite();
  for (size_t i = 0; i < bytes.size(); ++i) data.at(i) = Value::byte(static_cast<unsigned char>(bytes[i]));
  return array;
}

}  // namespace

// The forms mirror DECODE: 1 ANSI bytes, 2 URL, 3 UTF-8, 4 HTML, 5 ANSI bytes as an array, 6
// UTF-16 units as an array; any other value returns the text unchanged.
Status encode(BuiltinCall& call, Value& result) {
  const Text& text = call.text(0);
  switch (call.integer(1)) {
    case 1: result = byteStringResult(call, argumentBytes(call, 0)); break;
    case 2: result = byteStringResult(call, urlEncoded(argumentBytes(call, 0))); break;
    case 3: result = byteStringResult(call, toUtf8(text)); break;
    case 4: result = Value::text(htmlEncoded(text)); break;
    case 5: result = byteArray(argumentBytes(call, 0)); break;
    case 6:
      // Reads the char16_t storage directly, two bytes per unit in the machine's byte order.
      result = byteArray(std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * 2));
      break;
    default: result = Value::text(text);
  }
  return Status::ok();
}

}  // namespace vorn::builtins::strings
