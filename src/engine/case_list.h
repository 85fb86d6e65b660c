// The items of a CASE list, for the executor to evaluate one by one.
#pragma once
#include <vector>
#include "platform/text.h"

namespace vorn::engine {

// Splits at commas outside quotes, parentheses and brackets; items untrimmed.
std::vector<TextView> splitCaseList(TextView list);

}  // namespace vorn::engine
