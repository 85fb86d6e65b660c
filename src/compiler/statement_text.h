// Scanning statement texts the way the language reads them: double quotes
// enclose literals (a doubled quote toggles twice), brackets and parentheses
// nest, and keywords are words of the normalised, upper-cased text.
#pragma once
#include <vector>

#include "platform/text.h"

namespace vorn::compiler {

inline constexpr size_t kNone = static_cast<size_t>(-1);

// First word (up to the first blank) and the trimmed rest.
struct Words {
  TextView word;
  TextView rest;
};
Words splitFirstWord(TextView statement);

// Position of `needle` starting outside double quotes at or after `from`.
size_t findOutsideQuotes(TextView text, TextView needle, size_t from = 0);

// Position of `c` outside quotes, brackets and parentheses.
size_t findAtTopLevel(TextView text, char16_t c, size_t from = 0);

// Position of `word` standing as a whole word (its neighbours are not letters,
// digits, `_`, `$` or `@`) outside quotes, brackets and parentheses.
size_t findWordAtTopLevel(TextView text, TextView word, size_t from = 0);

// Splits at every `;` outside quotes, brackets and parentheses; parts keep
// their blanks, empty parts are kept too.
std::vector<TextView> splitAtSemicolons(TextView line);

// Splits at every `separator` outside quotes, brackets and parentheses;
// parts keep their blanks, empty parts are kept too.
std::vector<TextView> splitAtTopLevel(TextView text, char16_t separator);

// Splits at every `separator` outside double quotes only.
std::vector<TextView> splitOutsideQuotes(TextView text, char16_t separator);

// True when `word` occurs outside string literals as a whole word, words being
// separated by blanks and the characters , + - * / = < > ( ) ! ?
bool usesWordOutsideQuotes(TextView text, TextView word);

bool isIdentifierChar(char16_t c);

}  // namespace vorn::compiler
