// Statement texts: keywords are words of the normalised, upper-cased text;
// quotes, nesting and separators are read by the script scanner.
#pragma once
#include <vector>

#include "platform/text.h"
#include "source/script_scanner.h"

namespace vorn::compiler {

inline constexpr size_t kNone = static_cast<size_t>(-1);

// First word (up to the first blank) and the trimmed rest.
struct Words {
  TextView word;
  TextView rest;
};
Words splitFirstWord(TextView statement);

// Splits at every `;` outside quotes, brackets and parentheses; parts keep
// their blanks, empty parts are kept too.
std::vector<TextView> splitAtSemicolons(TextView line);

}  // namespace vorn::compiler
