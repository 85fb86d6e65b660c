// The elements and bounds of an array: the payload of an array Value and the
// storage of a declared (DIM) array variable. Row-major: the last index
// varies fastest. Shared between Values and copied on the first write.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>
#include "values/value.h"

namespace vorn {

struct Dimension {
  int32_t lower = 0;  // 0 for every array the language makes; COM may differ
  int32_t count = 0;  // elements along this dimension; 0 is an empty array
  int64_t upper() const { return int64_t(lower) + count - 1; }
  bool operator==(const Dimension&) const = default;
};

class ArrayData : public Shared {
 public:
  // A variable has at most this many dimensions.
  static constexpr int kMaxDimensions = 16;
  // The team's limit on elements of one array: 32M Values are 512 MB, already
  // a quarter of a 32-bit process's address space.
  static constexpr int64_t kMaxElements = int64_t(1) << 25;

  // Checks the shape: 1..16 dimensions, no negative count, and at most
  // kMaxElements in all (multiplied in 64 bits). Gives the element count.
  static bool validShape(std::span<const Dimension> dims, int64_t& elements);
  // Shape from declared upper bounds (each >= -1), lower bounds 0. False for
  // an invalid shape (a bound below -1, too many elements or dimensions).
  static bool shapeFromUpperBounds(std::span<const int64_t> upper, std::vector<Dimension>& dims);

  // Precondition: validShape(dims). Every element starts Empty.
  ArrayData(Kind elementKind, std::vector<Dimension> dims);

  Kind elementKind() const { return elementKind_; }
  int dimensionCount() const { return static_cast<int>(dims_.size()); }
  const std::vector<Dimension>& dimensions() const { return dims_; }
  const Dimension& dimension(int i) const { return dims_[i]; }
  size_t size() const { return elements_.size(); }

  const Value& at(size_t flat) const { return elements_[flat]; }
  Value& at(size_t flat) { return elements_[flat]; }
  std::vector<Value>& elements() { return elements_; }
  const std::vector<Value>& elements() const { return elements_; }

  // The flat position of a full or leading index list (fewer indices than
  // dimensions address the first element of the block they select). False
  // when there are more indices than dimensions or one is out of range.
  bool flatIndex(std::span<const int64_t> indices, size_t& flat) const;
  // Number of elements one step of dimension `dim` spans.
  size_t stride(int dim) const;

  // New shape, same element kind; elements keep their flat positions, new
  // ones are Empty. Precondition: validShape(dims). Throws std::bad_alloc.
  void reshape(std::vector<Dimension> dims);

 private:
  Kind elementKind_;
  std::vector<Dimension> dims_;
  std::vector<Value> elements_;
};

// A new array Value of Values (code 8204) with the given shape.
Value makeArray(std::vector<Dimension> dims, Kind elementKind = Kind::Variant);
// A new one-dimensional array Value holding `items`, lower bound 0.
Value makeList(std::vector<Value> items);

inline const ArrayData& Value::arrayPayload() const {
  assert(isArray());
  return *static_cast<const ArrayData*>(payload_.shared);
}

inline ArrayData& Value::arrayForWrite() {
  assert(isArray());
  auto* data = static_cast<ArrayData*>(payload_.shared);
  if (!data->unique()) {
    auto* copy = new ArrayData(*data);
    if (data->release()) delete data;
    payload_.shared = copy;
    data = copy;
  }
  return *data;
}

}  // namespace vorn
