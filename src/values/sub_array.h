// Passing arrays to parameters declared with [] (Part of the call
// machinery): the whole array A, or the block A[i1]...[ik] selects (one row
// of a two-dimensional array, say), and copying a VAR parameter back.
// A whole array is shared, not copied: copy on write keeps the caller's
// array apart once either side writes.
#pragma once
#include <cstdint>
#include <span>
#include "values/frame.h"
#include "values/status.h"

namespace vorn {

// The parameter's variable for the source with `leading` indices. An index
// out of range reports "It exceeded array: " + name; as many leading indices
// as dimensions (or any on a non-array) report the dimension mismatch.
Status copySubArrayIn(const Variable& source, TextView name, std::span<const int64_t> leading,
                      Variable& parameter);

// Writes a VAR parameter back. Same element count: into the block, in the
// source's shape. Another count: without leading indices the source takes
// the parameter's size and bounds; with them "Size cannot change by argument
// of multidimensional array".
Status copySubArrayBack(Variable& source, std::span<const int64_t> leading, const Variable& parameter);

}  // namespace vorn
