// Element reads and writes of scalars, declared arrays and held arrays.
#include "values/element_access.h"
#include <algorithm>
#include <type_traits>
#include "values/convert.h"
#include "values/messages.h"

namespace vorn {

namespace {

enum class Direction { Read, Write };

Status wrapped(Direction direction, Text text) {
  return Status::failure(
      messageText(direction == Direction::Read ? Message::GetValueFailed : Message::PutValueFailed, text));
}

Status dimensionMismatch(TextView name) {
  return Status::failure(messageText(Message::DimensionMismatch, name));
}

bool isParamStr(TextView name) { return name == u"PARAM_STR"; }

// Index Values to integers; a value that is no index fails the reference
// with the conversion message.
Status convertIndices(Indices indices, Direction direction, int64_t* out) {
  for (size_t i = 0; i < indices.size(); ++i)
    if (!toIndex(indices[i], out[i]))
      return wrapped(direction, conversionMessage(indices[i], Kind::Int64));
  return Status::ok();
}

bool isList(const Value& value) {
  return value.isArray() && value.arrayPayload().dimensionCount() == 1;
}

// A held array addressed by all its dimensions at once.
Status locateInHeld(const Value& held, TextView name, std::span<const int64_t> at, Direction direction,
                    size_t& flat) {
  if (!held.isArray() || held.arrayPayload().dimensionCount() != int(at.size()) || at.size() > 4)
    return dimensionMismatch(name);
  if (!held.arrayPayload().flatIndex(at, flat))
    return wrapped(direction, messageText(Message::ArrayIndexOutOfBounds));
  return Status::ok();
}

// Position of the element a declared array's own indices select. `quiet`
// (PARAM_STR) turns an index out of range into a silent failure.
Status locateDeclared(const ArrayData& array, TextView name, std::span<const int64_t> at, bool quiet,
                      size_t& flat) {
  if (array.flatIndex(at, flat)) return Status::ok();
  return quiet ? Status::silent() : Status::failure(messageText(Message::ExceededArray, name));
}

// Follows the indices beyond a declared array's dimensions: `rest` holds one
// or two, each into a one-dimensional array. Returns the innermost Value,
// made writable along the way when writing.
template <typename ValueRef>
Status followHeld(ValueRef& element, TextView name, std::span<const int64_t> rest, Direction direction,
                  ValueRef*& target) {
  if (rest.empty() || rest.size() > 2) return dimensionMismatch(name);
  ValueRef* current = &element;
  for (int64_t index : rest) {
    if (!isList(*current)) return dimensionMismatch(name);
    size_t flat;
    const int64_t at[] = {index};
    if (!current->arrayPayload().flatIndex(at, flat))
      return wrapped(direction, messageText(Message::ArrayIndexOutOfBounds));
    if constexpr (std::is_const_v<ValueRef>)
      current = &current->arrayPayload().at(flat);
    else
      current = &current->arrayForWrite().at(flat);
  }
  target = current;
  return Status::ok();
}

}  // namespace

Status readElement(const Variable& variable, TextView name, Indices indices, Value& out) {
  out = Value::byte(0);
  if (indices.size() > kMaxIndices) return dimensionMismatch(name);
  if (!variable.isArray && indices.empty()) {
    out = variable.value;
    return Status::ok();
  }
  int64_t at[kMaxIndices];
  if (Status s = convertIndices(indices, Direction::Read, at); s.failed()) return s;
  std::span<const int64_t> all(at, indices.size());

  if (!variable.isArray) {
    size_t flat;
    if (Status s = locateInHeld(variable.value, name, all, Direction::Read, flat); s.failed()) return s;
    out = variable.value.arrayPayload().at(flat);
    return Status::ok();
  }

  const ArrayData& array = variable.array();
  size_t dims = static_cast<size_t>(array.dimensionCount());
  bool quiet = isParamStr(name);
  if (quiet && all.size() > dims) {
    out = Value();
    return Status::ok();
  }
  size_t flat;
  Status located = locateDeclared(array, name, all.first(std::min(dims, all.size())), quiet, flat);
  if (located.failed()) {
    if (quiet) {
      out = Value();
      return Status::ok();
    }
    return located;
  }
  if (all.size() < dims) return dimensionMismatch(name);
  if (all.size() == dims) {
    out = array.at(flat);
    return Status::ok();
  }
  const Value* target = nullptr;
  if (Status s = followHeld(array.at(flat), name, all.subspan(dims), Direction::Read, target); s.failed())
    return s;
  out = *target;
  return Status::ok();
}

Status writeElement(Variable& variable, TextView name, Indices indices, const Value& value) {
  if (indices.size() > kMaxIndices) return dimensionMismatch(name);
  if (!variable.isArray && indices.empty()) {
    variable.value = value;
    return Status::ok();
  }
  int64_t at[kMaxIndices];
  if (Status s = convertIndices(indices, Direction::Write, at); s.failed()) return s;
  std::span<const int64_t> all(at, indices.size());

  if (!variable.isArray) {
    size_t flat;
    if (Status s = locateInHeld(variable.value, name, all, Direction::Write, flat); s.failed()) return s;
    variable.value.arrayForWrite().at(flat) = value;
    return Status::ok();
  }

  size_t dims = static_cast<size_t>(variable.array().dimensionCount());
  size_t flat;
  // A write out of range is reported even for PARAM_STR: dropping it
  // silently would lose the value.
  Status located = locateDeclared(variable.array(), name, all.first(std::min(dims, all.size())), false, flat);
  if (located.failed()) return located;
  if (all.size() < dims) return dimensionMismatch(name);
  if (all.size() == dims) {
    variable.arrayForWrite().at(flat) = value;
    return Status::ok();
  }
  // Check the path on the shared data first, so a failing write unshares nothing.
  const Value* probe = nullptr;
  if (Status s = followHeld(variable.array().at(flat), name, all.subspan(dims), Direction::Write, probe);
      s.failed())
    return s;
  Value* target = nullptr;
  Status s = followHeld(variable.arrayForWrite().at(flat), name, all.subspan(dims), Direction::Write, target);
  if (s.isOk()) *target = value;
  return s;
}

Status writeSequential(Variable& variable, size_t position, const Value& value) {
  if (!variable.isArray) {
    if (position != 0) return Status::failure(messageText(Message::TooManyInitialValues));
    variable.value = value;
    return Status::ok();
  }
  if (position >= variable.array().size())
    return Status::failure(messageText(Message::TooManyInitialValues));
  variable.arrayForWrite().at(position) = value;
  return Status::ok();
}

}  // namespace vorn
