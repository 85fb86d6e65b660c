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

// Case-insensitive comparison with runs of digits compared by their value
// ("x9" before "x10", "x9" equal to "x09").
int compareNatural(TextView a, TextView b);

// Sorts keys[0 .. n) ascending by `order` and returns, for each position
// of the result, the position the element came from.
std::vector<uint32_t> sortPermutation(const std::vector<Value>& keys, size_t n, SortOrder order);

}  // namespace vorn::builtins::math
