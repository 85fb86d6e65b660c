// Reading and writing a variable, whole or by index, with the language's
// array rules:
//   - a declared array (DIM A[2][3]) is read with as many indices as it has
//     dimensions; each index in 0..upper bound, else "It exceeded array";
//     fewer indices report "Does not match the number of dimensions";
//   - further indices after those select inside the array held by the
//     element: one more index into a one-dimensional array, a second one
//     into a one-dimensional array held there;
//   - a scalar holding an array (X = SPLIT(...)) is read with exactly as many
//     indices as that array has dimensions (1 to 4);
//   - PARAM_STR read out of range is Empty, without a report.
// Index Values are read as the evaluator produced them (toIndex); more than
// 16 indices are a dimension mismatch. Failures carry their message, with
// the "GetValue:" / "PutValue:" prefix where the language adds one.
#pragma once
#include <cstddef>
#include <span>
#include "values/frame.h"
#include "values/status.h"

namespace vorn {

using Indices = std::span<const Value>;

// The most indices one reference may carry: one per possible dimension.
constexpr size_t kMaxIndices = 16;

// On failure `out` is the byte 0, the language's failed read.
Status readElement(const Variable& variable, TextView name, Indices indices, Value& out);
// Replaces the element (or the scalar) with a copy of `value`.
Status writeElement(Variable& variable, TextView name, Indices indices, const Value& value);
// Initial values of a declaration: `position` is a flat element position; a
// position past the end reports "It exceeded array".
Status writeSequential(Variable& variable, size_t position, const Value& value);

}  // namespace vorn
