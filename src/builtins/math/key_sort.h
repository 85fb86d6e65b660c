// QSORT's ordering: quicksort with the middle element as pivot, so equal
// keys end in a reproducible order. The keys are sorted together with a
// permutation that records every exchange; the companion lists follow it.
#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "platform/text.h"
#include "values/value.h"

namespace vorn::builtins::math {

enum class SortOrder : uint8_t { Value, Unicode, Natural };

// Sorts keys[0 .. n) ascending by `order` and returns, for each position
// of the result, the position the element came from.
std::vector<uint32_t> sortPermutation(std::span<const Value> keys, size_t n, SortOrder order);

// Sorts the elements themselves, ascending (descending: reversed), when
// equal keys can only be equal elements: all Doubles without -0 or NaN, or
// all Integers. Then every sort gives the quicksort's result, and this one
// takes linear time (a radix sort). False, with nothing changed, otherwise.
bool sortWholeNumbers(std::span<Value> elements, bool descending);

// The same in two steps, so the elements can be read from one place and
// written to another: sort() reads them (false, as above, when they are
// not such numbers); place() writes the sorted numbers. The sorted keys
// stay in the thread's buffers in between: no other sort may run on the
// thread before place().
class WholeNumberSort {
 public:
  bool sort(std::span<const Value> elements);
  void place(std::span<Value> elements, bool descending) const;

  // What the keys are: Integers' values, Doubles' values when all are
  // whole numbers, else the Doubles' bit patterns in number order.
  enum class Keys : uint8_t { Integers, WholeDoubles, DoubleBits };

 private:
  size_t n_ = 0;
  uint64_t low_ = 0;
  Keys keys_ = Keys::Integers;
  bool narrow_ = false;
};

// Reorders elements so that position k holds what was at from[k] (for k <
// from.size()). Elements beyond from.size() stay; when `elements` is
// shorter than `from`, sources beyond it count as Empty and only its own
// positions are written.
void applyPermutation(std::span<Value> elements, const std::vector<uint32_t>& from);

}  // namespace vorn::builtins::math
