// The named character references of HTML 4.01 and their code points.
#pragma once
#include <span>
#include "platform/text.h"

namespace vorn::builtins::strings {

struct HtmlName {
  TextView name;
  char16_t code;
};

// Every name but the four DECODE always knows (amp, lt, gt, quot).
std::span<const HtmlName> htmlNames();
// The code point of a name, or 0 (names compare case-sensitively).
char16_t htmlNameCode(TextView name);

}  // namespace vorn::builtins::strings
