// Declaring variables in a frame (DIM at run time, parameters, implicit
// declaration) and the result arrays built-ins fill (GETDIR_FILES,
// ALL_WIN_ID, ...).
#pragma once
#include <cstdint>
#include <span>
#include "values/element_access.h"

namespace vorn {

// With bounds: a new array, or an existing variable resized (elements keep
// their flat positions, new ones are Empty; a scalar's value becomes element
// 0). Without bounds: a new Empty scalar; an existing variable stays as it
// is. A bound below -1, more than 16 bounds or more elements than
// ArrayData::kMaxElements report "Index of the array is wrong" and change
// nothing. `slot`, when given, receives the variable's slot.
Status declareVariable(Frame& frame, Symbol name, std::span<const int64_t> upperBounds,
                       int32_t* slot = nullptr);
// Same with the bound Values as evaluated; a bound that is no number is an
// index error too.
Status declareVariable(Frame& frame, Symbol name, Indices upperBounds, int32_t* slot = nullptr);

// The first bound of NAME[][b2]... = v0, ..., vc: ceil((c+1) / elements per
// first index) - 1, or c with a single dimension. False when a later bound
// makes a row empty (nothing to divide by) or is invalid.
bool omittedFirstBound(int64_t valueCount, std::span<const int64_t> laterUpperBounds, int64_t& first);

// Makes NAME an empty one-dimensional array (bound -1) in the frame.
void resetResultArray(Frame& frame, Symbol name);
// Appends one element to a result array and returns the new element count,
// or -1 when the array is at ArrayData::kMaxElements (out of memory throws). An
// absent NAME is reset first; a variable that is not a one-dimensional array
// becomes one, keeping its elements in order.
int64_t appendResultArray(Frame& frame, Symbol name, const Value& value);

}  // namespace vorn
