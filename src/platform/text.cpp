// UTF-8/UTF-16 conversion and ASCII-only text helpers shared by every layer.
#include "platform/text.h"

namespace vorn {

namespace {

// Decodes one UTF-8 sequence at `i`; returns the code point or -1 when the
// sequence is invalid (then `length` is the number of bytes to skip).
long decodeUtf8At(std::string_view s, size_t i, size_t& length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  length = 1;
  if (lead < 0x80) return lead;
  size_t need;
  long cp;
  long minimum;
  // Leads C0 and C1 could only start overlong forms, and F5 and up only values above U+10FFFF, so
  // they fail here, as does a stray continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF) { need = 1; cp = lead & 0x1F; minimum = 0x80; }
  else if (lead >= 0xE0 && lead <= 0xEF) { need = 2; cp = lead & 0x0F; minimum = 0x800; }
  else if (lead >= 0xF0 && lead <= 0xF4) { need = 3; cp = lead & 0x07; minimum = 0x10000; }
  else return -1;
  for (size_t k = 1; k <= need; ++k) {
    // A truncated sequence fails with length 1: only the lead is skipped, and decoding resumes at
    // the next byte.
    if (i + k >= s.size()) return -1;
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Checked after assembly: E0 80 80 assembles 0, below 0x800, so it is rejected as overlong.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  length = need + 1;
  return cp;
}

}  // namespace

// hasMultiByte is written only when the whole text is valid.
bool isValidUtf8(std::string_view bytes, bool* hasMultiByte) {
  bool multi = false;
  for (size_t i = 0; i < bytes.size();) {
    size_t length;
    if (decodeUtf8At(bytes, i, length) < 0) return false;
    multi = multi || length > 1;
    i += length;
  }
  if (hasMultiByte) *hasMultiByte = multi;
  return true;
}

// Each failed step adds one U+FFFD, so a truncated E2 82 gives two: one for the lead, one for the
// lone continuation byte.
Text fromUtf8(std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t length;
    long cp = decodeUtf8At(utf8, i, length);
    i += length;
    if (cp < 0) cp = 0xFFFD;
    // Above the BMP a surrogate pair is written: U+1F600 leaves 0xF600, giving D83D then DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string toUtf8(TextView text) {
  std::string out;
  // One byte per unit is the least the output can need.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned long cp = text[i];
    // A high half followed by a low half is joined into one code point, consuming both units.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Only a..z change; Latin-1 and other letters are kept as they are.
char16_t asciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? c - 32 : c; }

Text asciiUpper(TextView text) {
  Text out(text);
  for (auto& c : out) c = asciiUpper(c);
  return out;
}

// Lengths are compared first; units outside a..z must match exactly.
bool equalsIgnoreAsciiCase(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

bool isBlank(char16_t c, bool fullWidthToo) {
  return c <= 0x20 || c == 0x7F || (fullWidthToo && c == 0x3000);
}

// The result views the storage of text; an all-blank text gives an empty view.
TextView trim(TextView text, bool fullWidthToo) {
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b], fullWidthToo)) ++b;
  while (e > b && isBlank(text[e - 1], fullWidthToo)) --e;
  return text.substr(b, e - b);
}

}  // namespace vorn
