// Variable declaration and result arrays.
#include "values/declare.h"
#include "values/convert.h"
#include "values/messages.h"

namespace vorn {

namespace {

Status badBounds() { return Status::failure(messageText(Message::BadBounds)); }

}  // namespace

Status declareVariable(Frame& frame, Symbol name, std::span<const int64_t> upperBounds, int32_t* slot) {
  // Without bounds, an existing variable is found and left as it is; a missing one is added.
  if (upperBounds.empty()) {
    int32_t found = frame.slotOrAdd(name);
    if (slot) *slot = found;
    return Status::ok();
  }
  std::vector<Dimension> dims;
  // The shape is checked before the frame is touched, so invalid bounds change nothing.
  if (!ArrayData::shapeFromUpperBounds(upperBounds, dims)) return badBounds();
  // Within the limit but more than memory holds: std::bad_alloc, which the
  // statement reports as out of memory.
  int32_t found = frame.findSlot(name);
  if (found >= 0 && frame.variable(found).isArray) {
    // An existing array is reshaped in place and keeps its elements at their flat positions.
    frame.variable(found).arrayForWrite().reshape(std::move(dims));
  } else {
    Value array = makeArray(std::move(dims));
    // A scalar's value moves into element 0 only when the new array has elements. Bounds giving
    // zero elements drop it.
    if (found >= 0 && array.arrayPayload().size() > 0)
      array.arrayForWrite().at(0) = std::move(frame.variable(found).value);
    if (found < 0) found = frame.addVariable(name);
    frame.variable(found) = Variable{std::move(array), true};
  }
  if (slot) *slot = found;
  return Status::ok();
}

Status declareVariable(Frame& frame, Symbol name, Indices upperBounds, int32_t* slot) {
  // A fixed buffer of kMaxDimensions holds the converted bounds, so longer lists are refused
  // first.
  if (upperBounds.size() > size_t(ArrayData::kMaxDimensions)) return badBounds();
  int64_t bounds[ArrayData::kMaxDimensions];
  for (size_t i = 0; i < upperBounds.size(); ++i)
    if (!toIndex(upperBounds[i], bounds[i])) return badBounds();
  return declareVariable(frame, name, std::span<const int64_t>(bounds, upperBounds.size()), slot);
}

// perRow is the product of the later bounds plus one. The limit check after each step keeps it
// from overflowing. For example, 7 values with later bounds {2} give perRow 3 and first (7+2)/3-1
// = 2, which is three rows of three.
bool omittedFirstBound(int64_t valueCount, std::span<const int64_t> laterUpperBounds, int64_t& first) {
  int64_t perRow = 1;
  for (int64_t bound : laterUpperBounds) {
    // A later bound of -1 would make perRow 0, and so is refused, which avoids dividing by zero.
    if (bound < 0 || bound >= ArrayData::kMaxElements) return false;
    perRow *= bound + 1;
    if (perRow > ArrayData::kMaxElements) return false;
  }
  first = (valueCount + perRow - 1) / perRow - 1;
  return true;
}

void resetResultArray(Frame& frame, Symbol name) {
  int32_t slot = frame.slotOrAdd(name);
  // Whatever the variable held before, array or scalar, is replaced.
  frame.variable(slot) = Variable{makeArray({{0, 0}}), true};
}

int64_t appendResultArray(Frame& frame, Symbol name, const Value& value) {
  int32_t slot = frame.findSlot(name);
  if (slot < 0) {
    resetResultArray(frame, name);
    slot = frame.findSlot(name);
  }
  Variable& variable = frame.variable(slot);
  if (!variable.isArray) {
    // A scalar becomes a one-element list, so its value stays first and the appended one follows
    // it.
    Value array = makeList({std::move(variable.value)});
    variable = Variable{std::move(array), true};
  }
  int64_t count = static_cast<int64_t>(variable.array().size());
  if (count + 1 > ArrayData::kMaxElements) return -1;
  ArrayData& array = variable.arrayForWrite();
  // The array grows by one element each call. With two elements, it is reshaped to three, the
  // value goes to position 2, and 3 is returned.
  array.reshape({{0, static_cast<int32_t>(count + 1)}});
  array.at(static_cast<size_t>(count)) = value;
  return count + 1;
}

}  // namespace vorn
