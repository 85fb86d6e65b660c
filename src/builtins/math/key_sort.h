// QSORT's ordering: quicksort with the middle element as pivot, so equal
// keys end in a reproducible order. The keys are sorted together with a
// permutation that records every exchange; the companion lists follow it.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/text.h"
#include "values/value.h"

namespace vorn::builtins::math {

enum class SortOrder : uint8_t { Value, Unicode, Natural };

// Sorts keys[0 .. n) ascending by `order` and returns, for each position
// of the result, the position the element came from.
std::vector<uint32_t> sortPermutation(const std::vector<Value>& keys, size_t n, SortOrder order);

}  // namespace vorn::builtins::math
