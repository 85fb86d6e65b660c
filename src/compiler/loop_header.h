// The parts of a FOR statement, read once per compile.
#pragma once
#include <optional>
#include <variant>

#include "compiler/compile_messages.h"
#include "compiler/compiled_program.h"

namespace vorn::compiler {

// True when the FOR text (after the keyword) counts: it holds `=` outside quotes.
bool isCountingFor(TextView rest);

// `I = 1 TO 10 STEP 2`: TO and STEP count only as whole words outside quotes,
// brackets and parentheses after the `=`, so `FOR I = 1 TO STEPS` and
// `FOR I = PHOTO TO 5` read right. The offset to NEXT is left 0.
std::variant<ForCountParts, MessageId> parseCountingFor(TextView rest);

// `X IN collection`.
std::variant<ForInParts, MessageId> parseForIn(TextView rest);

}  // namespace vorn::compiler
