// Characters over UTF-16 units, as the string functions count them: a
// surrogate pair is one character, a lone low surrogate none (it belongs to
// the character before it). Also the shared folding and trimming rules.
#pragma once
#include <cstddef>
#include "platform/text.h"
#include "values/value.h"

namespace vorn::builtins::strings {

inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

size_t characterCount(TextView text);
// The unit offset where character `index` (0-based) starts; text.size()
// when the text has fewer characters.
size_t unitOffsetOf(TextView text, size_t index);
// The 1-based character position of the unit at `offset`.
inline size_t characterPosition(TextView text, size_t offset) {
  return characterCount(text.substr(0, offset)) + 1;
}

// characterCount for a text Value's text: `holder`, the Value that `text`
// is the text of (or null), keeps whether the text has low surrogates, so a
// loop over a long text's characters does not count them on every call.
size_t characterCount(TextView text, const Value* holder);
// True when every unit of `text` is a character of its own (no low
// surrogate): then positions are unit offsets. Kept in `holder` as above.
bool unitsAreCharacters(TextView text, const Value* holder);
// The characters in reverse order; a surrogate pair stays a pair.
Text reverseCharacters(TextView text);

// ASCII letters upper-cased in place.
void upperAsciiInPlace(Text& text);
// U+00A5 becomes a backslash when the user interface is Japanese.
void foldYenInPlace(Text& text);
// Removes spaces and control characters (up to U+0020) from both ends.
TextView basicTrim(TextView text);
// Removes, from both ends, spaces, U+3000, U+00A0 and control characters.
TextView extendedTrim(TextView text);

}  // namespace vorn::builtins::strings
