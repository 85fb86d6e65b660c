// DECODE: the reverse of ENCODE: URL form, UTF-8, HTML references and byte
// arrays back to text.
#include "builtins/argument_text.h"
#include "builtins/strings/ansi_text.h"
#include "builtins/strings/html_names.h"
#include "builtins/strings/string_functions.h"
#include "builtins/strings/string_messages.h"
#include "platform/codepage.h"
#include "values/array_data.h"
#include "values/convert.h"
#include "values/number_text.h"

namespace vorn::builtins::strings {

namespace {

// The value of one hexadecimal digit in either case, or -1 for any other character; urlDecoded
// treats -1 as a malformed escape.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Works on the ANSI bytes of the text, so each %XX rebuilds one byte, and the whole byte run is
// turned back into text only at the end, so consecutive escapes can form one multi-byte character;
// for example "a%41+b" gives the bytes a, 0x41, space, b and so "aA b".
Status urlDecoded(TextView text, Text& out) {
  Bytes bytes = toAnsi(text), decoded;
  decoded.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '+') {
      decoded.push_back(' ');
    } else if (c != '%') {
      decoded.push_back(c);
    } else if (i + 1 < bytes.size() && bytes[i + 1] == '%') {
      decoded.push_back('%');
      ++i;
    } else {
      // A digit past the end reads as -1, so a trailing "%" or "%4" fails, and the message quotes
      // at most the three bytes from the percent sign.
      int high = i + 1 < bytes.size() ? hexDigit(bytes[i + 1]) : -1;
      int low = i + 2 < bytes.size() ? hexDigit(bytes[i + 2]) : -1;
      if (high < 0 || low < 0)
        return Status::failure(stringMessage(StringMessage::BadUrlEscape, platform::decodeAnsi(bytes.substr(i, 3))));
      // For example "%7e" gives 7 * 16 + 14 = 126.
      decoded.push_back(char(high * 16 + low));
      i += 2;
    }
  }
  out = platform::decodeAnsi(decoded);
  return Status::ok();
}

// A reference "&name;" or "&#digits;" starting at `at`: its length, or 0.
size_t referenceLength(TextView text, size_t at) {
  // Accepts an optional '#', then 1 to 32 ASCII letters or digits, then ';'; "&amp;" gives 5,
  // while "&;", "&#;" and an '&' at the end give 0.
  size_t i = at + 1;
  if (i < text.size() && text[i] == u'#') ++i;
  size_t first = i;
  while (i < text.size() && i - first < 32 &&
         ((text[i] >= u'0' && text[i] <= u'9') || (text[i] >= u'a' && text[i] <= u'z') ||
          (text[i] >= u'A' && text[i] <= u'Z')))
    ++i;
  if (i == first || i >= text.size() || text[i] != u';') return 0;
  return i + 1 - at;
}

// The code of a reference DECODE always decodes, or -1.
int32_t basicCode(TextView reference) {
  // The reference still holds its '&' and ';', which are stripped here; only decimal forms count,
  // so "&#x41;" gives -1, and the value stops below 65536 so it fits one UTF-16 unit.
  TextView inner = reference.substr(1, reference.size() - 2);
  if (inner == u"amp") return u'&';
  if (inner == u"lt") return u'<';
  if (inner == u"gt") return u'>';
  if (inner == u"quot") return u'"';
  if (inner.size() < 2 || inner[0] != u'#') return -1;
  int32_t code = 0;
  for (char16_t c : inner.substr(1)) {
    if (c < u'0' || c > u'9') return -1;
    code = code * 10 + (c - u'0');
    if (code >= 65536) return -1;
  }
  return code;
}

// Named references rewritten as decimal ones; `unknown` tells whether a
// reference remains that cannot be decoded.
Text rewriteNames(TextView text, bool& unknown) {
  Text out;
  unknown = false;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t n = text[i] == u'&' ? referenceLength(text, i) : 0;
    if (n == 0) {
      out.push_back(text[i]);
      continue;
    }
    TextView reference = text.substr(i, n);
    // Only a reference basicCode rejects is looked up by name; htmlNameCode returns 0 for a name
    // it lacks.
    char16_t code = basicCode(reference) < 0 ? htmlNameCode(reference.substr(1, n - 2)) : 0;
    if (code) {
      out += u"&#" + formatInteger(code) + u";";
    } else {
      // A basic or decimal reference is copied as written; anything else, such as an unknown name
      // or "&#70000;", marks the text undecodable.
      if (basicCode(reference) < 0) unknown = true;
      out.append(reference);
    }
    // Skips the rest of the reference; the loop's increment then steps past its ';'.
    i += n - 1;
  }
  return out;
}

// Replaces each basic or decimal reference with its unit in one pass, so "&#38;lt;" gives "&lt;"
// and is not decoded again.
Text decodeBasic(TextView text) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    size_t n = text[i] == u'&' ? referenceLength(text, i) : 0;
    int32_t code = n ? basicCode(text.substr(i, n)) : -1;
    if (code < 0) {
      out.push_back(text[i]);
      continue;
    }
    out.push_back(char16_t(code));
    i += n - 1;
  }
  return out;
}

Text htmlDecoded(TextView text) {
  bool unknown = false;
  Text rewritten = rewriteNames(text, unknown);
  // When any reference cannot be decoded, nothing is decoded: the text comes back with known names
  // rewritten as decimal references and the rest as written.
  return unknown ? rewritten : decodeBasic(rewritten);
}

// The bytes a value holds: a byte string's, a byte array's elements (low 8
// bits), else the text in the ANSI code page.
Bytes bytesOf(const Value& value, const Text& text) {
  if (value.isBytes()) return value.bytesPayload();
  if (value.isArray()) {
    Bytes out;
    for (const Value& element : value.arrayPayload().elements()) {
      double n = 0;
      // An element that does not convert counts 0; the integer part keeps its low 8 bits, so 300
      // gives 44 and -1 gives 255.
      if (!toNumber(element, n)) n = 0;
      out.push_back(char(truncatedInteger(n) & 0xFF));
    }
    return out;
  }
  return toAnsi(text);
}

}  // namespace

// The second argument picks the form: 2 URL, 3 UTF-8, 4 HTML, 5 ANSI bytes, 6 UTF-16 bytes; any
// other value returns the text unchanged.
Status decode(BuiltinCall& call, Value& result) {
  const Value& value = call.value(0);
  const Text& text = call.text(0);
  Text out;
  switch (call.integer(1)) {
    case 2:
      // On a failed URL escape the failure is returned and `result` is left untouched.
      if (Status s = urlDecoded(text, out); s.failed()) return s;
      break;
    case 3: out = fromUtf8(bytesOf(value, text)); break;
    case 4: out = htmlDecoded(text); break;
    case 5:
    case 6: {
      // Empty or Null gives the empty text.
      if (value.isEmpty() || value.isNull()) break;
      if (!value.isArray() && !value.isBytes()) {
        out = text;  // a plain text has no bytes to read
        break;
      }
      Bytes bytes = bytesOf(value, text);
      if (call.integer(1) == 5) {
        out = platform::decodeAnsi(bytes);
        break;
      }
      // Byte pairs are read low byte first, so 0x41, 0x00 gives u'A'.
      out.resize(bytes.size() / 2);  // an odd last byte is dropped
      for (size_t i = 0; i < out.size(); ++i)
        out[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
      break;
    }
    default: out = text;
  }
  result = Value::text(std::move(out));
  return Status::ok();
}

}  // namespace vorn::builtins::strings
