// RESIZE(array) asks for an upper bound, RESIZE(array, bound) sets one.
#include <algorithm>
#include "builtins/math/array_functions.h"
#include "builtins/math/array_target.h"
#include "builtins/math/math_messages.h"
#include "values/array_data.h"
#include "values/messages.h"
#include "values/reference.h"
#include "values/variable_store.h"

namespace vorn::builtins::math {

namespace {

// Elements a dimension may hold after RESIZE: the team's array limit.
bool countFits(const std::vector<Dimension>& dims) {
  // validShape also fills in the element count, which is dropped here; only whether the shape is
  // accepted matters.
  int64_t elements = 0;
  return ArrayData::validShape(dims, elements);
}

// The first dimension of a declared array takes the new bound: storage is
// row-major, so the elements keep their flat positions.
Status resizeDeclared(ArrayData& array, int64_t bound) {
  // The new count is bound + 1 - lower. Example: lower 1 and bound 5 give a count of 5. countFits
  // then decides whether the shape stands.
  std::vector<Dimension> dims = array.dimensions();
  dims[0].count = int32_t(bound + 1 - dims[0].lower);
  if (!countFits(dims)) return Status::failure(messageText(Message::BadBounds));
  array.reshape(std::move(dims));
  return Status::ok();
}

// An array value's last dimension takes the new bound; every element keeps
// its indices.
Status resizeHeld(Value& value, int64_t bound) {
  const ArrayData& old = value.arrayPayload();
  std::vector<Dimension> dims = old.dimensions();
  Dimension& last = dims.back();
  // Clamped at zero: lower 0 and bound -1 give an empty last dimension.
  last.count = int32_t(std::max<int64_t>(0, bound + 1 - last.lower));
  if (!countFits(dims)) return Status::failure(messageText(Message::BadBounds));
  // With one dimension, a reshape in place keeps every element at its index.
  if (dims.size() == 1) {
    value.arrayForWrite().reshape(std::move(dims));
    return Status::ok();
  }
  // With several dimensions, rows change length, so a fresh array is filled row by row. Example:
  // rows of 3 growing to 5 copy each row's 3 elements to r*5+0..2, and the other two keep the
  // fresh array's defaults. A new row length of 0 copies nothing.
  Value resized = makeArray(dims, old.elementKind());
  ArrayData& fresh = resized.arrayForWrite();
  const size_t oldRow = size_t(old.dimensions().back().count), newRow = size_t(last.count);
  const size_t rows = newRow == 0 ? 0 : fresh.size() / newRow;
  for (size_t r = 0; r < rows; ++r)
    for (size_t k = 0; k < std::min(oldRow, newRow); ++k) fresh.at(r * newRow + k) = old.at(r * oldRow + k);
  value = std::move(resized);
  return Status::ok();
}

int64_t firstUpperBound(const Value& value) {
  const ArrayData& array = value.arrayPayload();
  return array.dimension(0).upper();
}

}  // namespace

// The result starts at -1. A reference that names no known variable is evaluated and answers with
// its first upper bound. Without a bound, the call asks for a dimension's upper bound. With a
// bound, the call takes one of three paths: a declared array is reshaped in place, an array value
// held by a variable is resized and assigned back, or an array held by an element is resized and
// written back to that element.
Status resizeArray(BuiltinCall& call, Value& result) {
  result = Value::integer(-1);
  const TextView reference = call.text(0);
  ReferenceParts parts;
  bool split = splitReference(reference, parts);
  TextView base = trim(parts.base);
  NamedVariable named;
  if (split) named = findNamedVariable(call, base);

  if (!named.found) {
    Value value;
    if (!call.host().evaluate(reference, value)) return Status::silent();
    if (value.isArray()) result = Value::integer(int32_t(firstUpperBound(value)));
    return Status::ok();
  }

  if (!call.given(1)) {
    // The number of indices written selects the dimension asked for.
    size_t written = parts.indices.size();
    // "a()" writes one empty index and counts as none, so "a" and "a()" ask for dimension 0 and
    // "a(1)" asks for dimension 1.
    if (written == 1 && trim(parts.indices[0]).empty()) written = 0;
    Variable variable = copyOfVariable(call, named);
    if (!variable.isArray || written >= size_t(variable.array().dimensionCount()))
      return Status::failure(mathMessage(MathMessage::RangeCheck));
    result = Value::integer(int32_t(variable.array().dimension(int(written)).upper()));
    return Status::ok();
  }

  // Bounds below -1 become -1. A bound at or above the element limit fails before any array is
  // touched.
  const int64_t bound = std::max<int64_t>(call.integer(1), -1);
  if (bound >= ArrayData::kMaxElements) return Status::failure(messageText(Message::BadBounds));

  if (!parts.indexed && named.declaredArray) {
    Status status = Status::ok();
    if (named.global) {
      // The globals stay locked while their frame's variable is reshaped.
      auto locked = call.host().globals().lock();
      status = resizeDeclared(locked.frame().variable(named.slot).arrayForWrite(), bound);
    } else {
      status = resizeDeclared(call.frame().variable(named.slot).arrayForWrite(), bound);
    }
    if (status.failed()) return status;
    result = Value::integer(int32_t(bound));
    return Status::ok();
  }

  if (!parts.indexed) {
    // The resize works on a copy of the value, and assignVariable stores the result under the same
    // name.
    Value value = copyOfVariable(call, named).value;
    if (!value.isArray()) return Status::uncatchable(mathMessage(MathMessage::NotAnArray, base));
    if (Status s = resizeHeld(value, bound); s.failed()) return s;
    NameSite site(base);
    if (Status s = assignVariable(call.frame(), call.host().globals(), site, base, base, {}, value); s.failed())
      return s;
    result = Value::integer(int32_t(bound));
    return Status::ok();
  }

  // An element that holds an array value: resized and written back to it.
  Value value;
  if (!call.host().evaluate(reference, value)) return Status::silent();
  if (!value.isArray()) return Status::uncatchable(messageText(Message::DimensionMismatch, reference));
  if (Status s = resizeHeld(value, bound); s.failed()) return s;
  // The indices are evaluated after the resize. If any of them fails to evaluate, the call ends
  // silently with nothing assigned and the result still -1.
  std::vector<Value> indices(parts.indices.size());
  for (size_t i = 0; i < parts.indices.size(); ++i)
    if (!call.host().evaluate(parts.indices[i], indices[i])) return Status::silent();
  NameSite site(base);
  AssignOptions options;
  options.indexed = true;
  if (Status s = assignVariable(call.frame(), call.host().globals(), site, base, reference, indices, value, options);
      s.failed())
    return s;
  result = Value::integer(int32_t(bound));
  return Status::ok();
}

}  // namespace vorn::builtins::math
