#include "engine/error_text.h"

namespace vorn::engine {

namespace {

constexpr size_t kShownMessageLength = 255;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// "SyntaxError-27" reads "SyntaxError" to the user: the hyphen and up to
// three digits after it become spaces.
Text hideSyntaxErrorNumber(Text text) {
  static const Text marker = u"SYNTAXERROR-";
  Text upper = asciiUpper(text);
  size_t at = upper.find(marker);
  if (at == Text::npos) return text;
  size_t hyphen = at + marker.size() - 1;
  text[hyphen] = u' ';
  for (size_t i = hyphen + 1; i < text.size() && i <= hyphen + 3 && isDigit(text[i]); ++i) text[i] = u' ';
  return Text(trim(text));
}

}  // namespace

ErrorTexts errorTexts(TextView message, TextView location) {
  Text full(trim(message));
  if (full.size() > kShownMessageLength) {
    // Never split a surrogate pair.
    size_t cut = kShownMessageLength;
    if (full[cut - 1] >= 0xD800 && full[cut - 1] <= 0xDBFF) --cut;
    full.resize(cut);
    full += u" ...\r";
  }
  full += u'\r';
  full += location;
  ErrorTexts texts;
  texts.logLine.reserve(full.size() + 8);
  for (char16_t c : full) {
    if (c == u'\r') texts.logLine += u"  ";
    else texts.logLine += c;
  }
  texts.shown = hideSyntaxErrorNumber(full);
  return texts;
}

}  // namespace vorn::engine
