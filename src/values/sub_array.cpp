// Array parameters: copy-in and copy-back of whole arrays and blocks.
#include "values/sub_array.h"
#include <algorithm>
#include "values/messages.h"

namespace vorn {

namespace {

// The first element and the length of the block `leading` selects.
bool locateBlock(const ArrayData& array, std::span<const int64_t> leading, size_t& first, size_t& count) {
  // A false from flatIndex is passed on; copySubArrayIn reports it as exceeding the array.
  if (!array.flatIndex(leading, first)) return false;
  // With no leading indices the block is the whole array. Otherwise its length is the stride at
  // the last leading index's dimension.
  count = leading.empty() ? array.size() : array.stride(static_cast<int>(leading.size()) - 1);
  return true;
}

}  // namespace

Status copySubArrayIn(const Variable& source, TextView name, std::span<const int64_t> leading,
                      Variable& parameter) {
  // With no indices the parameter takes the whole variable, array or scalar.
  if (leading.empty()) {
    parameter = source;  // shared until one side writes
    return Status::ok();
  }
  // At least one dimension must be left over. For example, two indices on a two-dimensional array
  // would select a single element, not a block.
  if (!source.isArray || leading.size() >= size_t(source.array().dimensionCount()))
    return Status::failure(messageText(Message::DimensionMismatch, name));
  const ArrayData& array = source.array();
  size_t first, count;
  if (!locateBlock(array, leading, first, count))
    return Status::failure(messageText(Message::ExceededArray, name));
  // The block keeps the trailing dimensions: a 3x4x5 array with one leading index gives a 4x5
  // parameter.
  std::vector<Dimension> rest(array.dimensions().begin() + leading.size(), array.dimensions().end());
  Value block = makeArray(std::move(rest), array.elementKind());
  ArrayData& target = block.arrayForWrite();
  // The block is `count` elements in a row starting at `first`, copied in order into the new
  // array.
  std::copy_n(array.elements().begin() + first, count, target.elements().begin());
  // The parameter holds its own copy, marked as an array. Writes to it reach the source only
  // through copySubArrayBack.
  parameter = Variable{std::move(block), true};
  return Status::ok();
}

Status copySubArrayBack(Variable& source, std::span<const int64_t> leading, const Variable& parameter) {
  // A scalar parameter counts as one item, so it can fill a one-element block.
  const Value* items = &parameter.value;
  size_t itemCount = 1;
  if (parameter.isArray) {
    items = parameter.array().elements().data();
    itemCount = parameter.array().size();
  }
  // A non-array source is replaced by the parameter, but only when no indices were given.
  if (!source.isArray) {
    if (!leading.empty()) return Status::failure(messageText(Message::SizeCannotChange));
    source = parameter;
    return Status::ok();
  }
  size_t first = 0, count = 0;
  if (!locateBlock(source.array(), leading, first, count))
    return Status::failure(messageText(Message::SizeCannotChange));
  // The element counts differ. Without indices, a 10-element source given a 12-element parameter
  // simply becomes that parameter, shape and all.
  if (count != itemCount) {
    if (!leading.empty()) return Status::failure(messageText(Message::SizeCannotChange));
    source = parameter;
    return Status::ok();
  }
  // Same count and same dimensions: the payload is shared. Same count in another shape (2x6
  // against 3x4) is copied element by element and keeps the source's shape.
  if (leading.empty() && parameter.isArray &&
      parameter.array().dimensions() == source.array().dimensions()) {
    source.value = parameter.value;  // same shape: share
    return Status::ok();
  }
  // The source is taken for write first, so the copy lands in a payload that no other variable
  // sees.
  ArrayData& target = source.arrayForWrite();
  std::copy_n(items, count, target.elements().begin() + first);
  return Status::ok();
}

}  // namespace vorn
