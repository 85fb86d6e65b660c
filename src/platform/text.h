// Text as the script language sees it: UTF-16 code units on every platform.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

using Text = std::u16string;
using TextView = std::u16string_view;
using Bytes = std::string;  // raw bytes as read from or written to a file

// Conversions between UTF-8 and UTF-16. Invalid input never throws: bad UTF-8
// bytes decode to U+FFFD, lone surrogates encode as U+FFFD.
Text fromUtf8(std::string_view utf8);
std::string toUtf8(TextView text);

// Strict check used by encoding detection: rejects overlong forms, surrogates
// and code points above U+10FFFF. `hasMultiByte` tells whether any sequence
// longer than one byte occurred.
bool isValidUtf8(std::string_view bytes, bool* hasMultiByte = nullptr);

// ASCII-only case folding, as the reader and the settings file compare names.
char16_t asciiUpper(char16_t c);
Text asciiUpper(TextView text);
bool equalsIgnoreAsciiCase(TextView a, TextView b);

// Blank test shared by trimming: space, tab and every control character.
// `fullWidthToo` also treats the ideographic space U+3000 as blank.
bool isBlank(char16_t c, bool fullWidthToo = false);
TextView trim(TextView text, bool fullWidthToo = false);

// Shorthand for literals in code and tests: u"..." already is a Text.
inline Text operator""_t(const char16_t* s, size_t n) { return Text(s, n); }

}  // namespace vorn
