// Shape checks, flat indices and reshaping of arrays.
#include "values/array_data.h"

namespace vorn {

// A zero count passes and makes the total 0, e.g. counts 3 and 0 give 0 elements. The limit is
// inclusive: 4096 x 4096 x 2 is 2^25 and passes, while 4096 x 4096 x 4 fails at its last factor.
bool ArrayData::validShape(std::span<const Dimension> dims, int64_t& elements) {
  if (dims.empty() || dims.size() > size_t(kMaxDimensions)) return false;
  int64_t total = 1;
  for (const auto& d : dims) {
    if (d.count < 0) return false;
    total *= d.count;  // both factors <= 2^31 and total <= 2^25: no overflow
    if (total > kMaxElements) return false;
  }
  elements = total;
  return true;
}

bool ArrayData::shapeFromUpperBounds(std::span<const int64_t> upper, std::vector<Dimension>& dims) {
  dims.clear();
  for (int64_t bound : upper) {
    // A bound of -1 gives a count of 0, and staying below kMaxElements keeps bound + 1 inside
    // int32_t for the cast. Example: upper bound 9 gives {0, 10}.
    if (bound < -1 || bound >= kMaxElements) return false;
    dims.push_back({0, static_cast<int32_t>(bound + 1)});
  }
  int64_t elements;
  return validShape(dims, elements);
}

ArrayData::ArrayData(Kind elementKind, std::vector<Dimension> dims)
    : elementKind_(elementKind), dims_(std::move(dims)) {
  int64_t count = 0;
  [[maybe_unused]] bool valid = validShape(dims_, count);
  assert(valid);
  elements_.resize(static_cast<size_t>(count));
}

size_t ArrayData::stride(int dim) const {
  size_t step = 1;
  // Product of the counts after `dim`: for counts 2, 3, 4, stride(0) is 12, stride(1) is 4 and
  // stride(2) is 1.
  for (size_t k = dim + 1; k < dims_.size(); ++k) step *= dims_[k].count;
  return step;
}

bool ArrayData::flatIndex(std::span<const int64_t> indices, size_t& flat) const {
  if (indices.size() > dims_.size()) return false;
  size_t position = 0;
  for (size_t k = 0; k < dims_.size(); ++k) {
    const Dimension& d = dims_[k];
    int64_t offset = 0;
    if (k < indices.size()) {
      offset = indices[k] - d.lower;
      if (offset < 0 || offset >= d.count) return false;
    }
    // Horner form of the row-major position, with a missing trailing index counted as 0. For
    // counts 2, 3, 4 and indices {1, 2}: 1, then 1*3+2 = 5, then 5*4+0 = 20, the same as 1*12 +
    // 2*4.
    position = position * d.count + static_cast<size_t>(offset);
  }
  flat = position;
  return true;
}

void ArrayData::reshape(std::vector<Dimension> dims) {
  int64_t count = 0;
  [[maybe_unused]] bool valid = validShape(dims, count);
  assert(valid);
  // Resizing before dims_ changes means a std::bad_alloc leaves the old shape and element count
  // still in agreement.
  elements_.resize(static_cast<size_t>(count));
  dims_ = std::move(dims);
}

Value makeArray(std::vector<Dimension> dims, Kind elementKind) {
  return Value::array(new ArrayData(elementKind, std::move(dims)));
}

Value makeList(std::vector<Value> items) {
  // Made empty and then given the items: a long list is not allocated and
  // filled with Empty first.
  const auto count = static_cast<int32_t>(items.size());
  auto* data = new ArrayData(Kind::Variant, {{0, 0}});
  data->elements() = std::move(items);
  // The vector already holds `count` items, so this resize changes nothing and only sets the
  // shape; the item count must be within kMaxElements to meet reshape's precondition.
  data->reshape({{0, count}});
  return Value::array(data);
}

}  // namespace vorn
