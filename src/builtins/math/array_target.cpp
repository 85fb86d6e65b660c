// Finding, reading and writing the array an array built-in names.
#include "builtins/math/array_target.h"
#include <algorithm>
#include "builtins/math/math_messages.h"
#include "values/convert.h"
#include "values/globals.h"
#include "values/messages.h"
#include "values/reference.h"
#include "values/variable_store.h"

namespace vorn::builtins::math {

namespace {

// "A[]" writes no index at all.
std::vector<TextView> writtenIndices(const ReferenceParts& parts) {
  // A written "A[]" splits into one blank index text. An empty result makes declaredBlock select
  // the whole array.
  if (parts.indices.size() == 1 && trim(parts.indices[0]).empty()) return {};
  return parts.indices;
}

// Sets first to the flat position of the selected block and count to its length. For example, with
// a 3×4 array and one index, count is stride(0), the 4 elements that index selects. More indices
// than dimensions fails before any index is evaluated.
Status declaredBlock(BuiltinCall& call, const ArrayData& array, TextView name, const std::vector<TextView>& indices,
                     size_t& first, size_t& count) {
  if (indices.size() > size_t(array.dimensionCount()))
    return Status::failure(messageText(Message::DimensionMismatch, name));
  std::vector<int64_t> at;
  for (TextView text : indices) {
    int64_t i = 0;
    if (Status s = evaluateIndex(call, text, i); s.failed()) return s;
    at.push_back(i);
  }
  if (!array.flatIndex(at, first)) return Status::failure(messageText(Message::ExceededArray, name));
  count = at.empty() ? array.size() : array.stride(int(at.size()) - 1);
  return Status::ok();
}

}  // namespace

NamedVariable findNamedVariable(BuiltinCall& call, TextView base) {
  NamedVariable named;
  // An empty or dotted name is never looked up, so found stays false and resolve falls back to
  // evaluating the reference.
  if (base.empty() || base.find(u'.') != TextView::npos) return named;
  Frame& frame = call.frame();
  int32_t slot = frame.findVariable(base);
  // The calling frame is searched first, so a local name hides a global one.
  if (slot >= 0) {
    named = {true, false, slot, frame.variable(slot).isArray};
    return named;
  }
  auto locked = call.host().globals().lock();
  slot = resolveGlobalName(base, frame, [&](TextView n) { return locked.frame().findVariable(n); });
  if (slot >= 0) named = {true, true, slot, locked.frame().variable(slot).isArray};
  return named;
}

Variable copyOfVariable(BuiltinCall& call, const NamedVariable& named) {
  // A global is copied while the lock is held, so the caller holds no lock afterwards.
  if (!named.global) return call.frame().variable(named.slot);
  auto locked = call.host().globals().lock();
  return locked.frame().variable(named.slot);
}

Status evaluateIndex(BuiltinCall& call, TextView text, int64_t& out) {
  Value index;
  // Silent because the evaluation has already reported its error.
  if (!call.host().evaluate(text, index)) return Status::silent();
  if (!toIndex(index, out))
    return Status::failure(messageText(Message::GetValueFailed, conversionMessage(index, Kind::Int64)));
  return Status::ok();
}

Status ArrayTarget::resolve(BuiltinCall& call, TextView reference, ArrayTarget& out) {
  // Reset first, so a failure leaves a default target: Held, count 0, key 0.
  out = ArrayTarget();
  ReferenceParts parts;
  // If the reference cannot be split, no variable is looked up and the whole text is evaluated
  // below.
  bool split = splitReference(reference, parts);
  TextView base = trim(parts.base);
  NamedVariable named;
  if (split) named = findNamedVariable(call, base);

  // Locals get 1 and globals 2 in the high 32 bits, with the slot in the low bits. For example,
  // global slot 5 gives (2<<32)|5 = 8589934597. A found variable never gets key 0.
  if (named.found) out.storageKey_ = (uint64_t(named.global ? 2 : 1) << 32) | uint32_t(named.slot);
  if (named.found && named.declaredArray) {
    Variable variable = copyOfVariable(call, named);
    out.where_ = named.global ? Where::Global : Where::Local;
    out.slot_ = named.slot;
    // For a declared array only the position is computed here. read and write go back to the
    // frame's slot each time.
    return declaredBlock(call, variable.array(), base, writtenIndices(parts), out.first_, out.count_);
  }

  out.where_ = Where::Held;
  // A variable holding a two-dimensional array value, with one index, is taken as that row.
  if (named.found && parts.indexed && parts.indices.size() == 1) {
    Variable variable = copyOfVariable(call, named);
    if (variable.value.isArray() && variable.value.arrayPayload().dimensionCount() == 2) {
      const ArrayData& array = variable.value.arrayPayload();
      int64_t row = 0;
      if (Status s = evaluateIndex(call, parts.indices[0], row); s.failed()) return s;
      const int64_t at[] = {row};
      if (!array.flatIndex(at, out.first_)) return Status::failure(messageText(Message::ArrayIndexOutOfBounds));
      out.count_ = array.stride(0);
      // Positions are the row's own column indices, so low is dimension 1's lower bound. base_ is
      // set with reference_ empty, so write assigns the whole two-dimensional array back.
      out.low_ = array.dimension(1).lower;
      out.held_ = std::move(variable.value);
      out.base_ = Text(base);
      return Status::ok();
    }
  }

  Value value;
  // Fallback: the whole reference text, indices included, is evaluated as an expression.
  if (!call.host().evaluate(reference, value)) return Status::silent();
  if (!value.isArray()) return Status::failure(mathMessage(MathMessage::NotAnArray, reference));
  const ArrayData& array = value.arrayPayload();
  if (array.dimensionCount() != 1) return Status::failure(mathMessage(MathMessage::NeedsRowIndex, reference));
  out.count_ = array.size();
  out.low_ = array.dimension(0).lower;
  out.held_ = std::move(value);
  // A variable takes the changed copy back; an element of one that holds
  // the array takes it back in its place.
  if (named.found) {
    out.base_ = Text(base);
    // The array lies in an element. The reference and index texts are kept so write can assign the
    // changed copy to that element; the indices are evaluated again at that time.
    if (parts.indexed) {
      out.reference_ = Text(reference);
      for (TextView index : parts.indices) out.indexTexts_.emplace_back(index);
    }
  }
  return Status::ok();
}

std::vector<Value> ArrayTarget::read(BuiltinCall& call) const {
  auto copyFrom = [this](const ArrayData& array) {
    return std::vector<Value>(array.elements().begin() + first_, array.elements().begin() + first_ + count_);
  };
  switch (where_) {
    case Where::Local: return copyFrom(call.frame().variable(slot_).array());
    case Where::Global: {
      auto locked = call.host().globals().lock();
      return copyFrom(locked.frame().variable(slot_).array());
    }
    case Where::Held: break;
  }
  return copyFrom(held_.arrayPayload());
}

Status ArrayTarget::write(BuiltinCall& call, std::vector<Value> elements) const {
  auto copyInto = [&](ArrayData& array) {
    // The array cannot have shrunk since resolve(): nothing ran in between
    // that could resize it, but stay inside it regardless.
    size_t n = std::min(elements.size(), array.size() - std::min(array.size(), first_));
    for (size_t k = 0; k < n; ++k) array.at(first_ + k) = std::move(elements[k]);
  };
  switch (where_) {
    case Where::Local: {
      Variable& variable = call.frame().variable(slot_);
      // A slot that no longer holds a declared array is skipped without error.
      if (variable.isArray) copyInto(variable.arrayForWrite());
      return Status::ok();
    }
    case Where::Global: {
      auto locked = call.host().globals().lock();
      Variable& variable = locked.frame().variable(slot_);
      if (variable.isArray) copyInto(variable.arrayForWrite());
      return Status::ok();
    }
    case Where::Held: break;
  }
  // No base name means an expression's array: the result is dropped and the call still succeeds.
  if (base_.empty()) return Status::ok();
  const ArrayData& old = held_.arrayPayload();
  Value changed;
  // The new list is used only when it has the old shape: one dimension, lower bound 0, and the
  // same count. In every other case the changed block is written into held_, so a row write keeps
  // the other rows.
  if (old.dimensionCount() == 1 && old.dimension(0).lower == 0 && elements.size() == old.size()) {
    // The whole list changes: the new elements become the array, with no
    // copy of the old ones first.
    changed = makeList(std::move(elements));
  } else {
    changed = held_;
    copyInto(changed.arrayForWrite());
  }
  NameSite site(base_);
  if (reference_.empty()) return assignVariable(call.frame(), call.host().globals(), site, base_, base_, {}, changed);
  // Index texts are evaluated now. If one fails, its error has been reported and nothing is
  // assigned.
  std::vector<Value> indices(indexTexts_.size());
  for (size_t i = 0; i < indexTexts_.size(); ++i)
    if (!call.host().evaluate(indexTexts_[i], indices[i])) return Status::silent();
  AssignOptions options;
  options.indexed = true;
  return assignVariable(call.frame(), call.host().globals(), site, base_, reference_, indices, changed, options);
}

Value ArrayTarget::snapshot(BuiltinCall& call) const {
  switch (where_) {
    case Where::Local: return call.frame().variable(slot_).value;
    case Where::Global: {
      auto locked = call.host().globals().lock();
      return locked.frame().variable(slot_).value;
    }
    case Where::Held: break;
  }
  return held_;
}

void ArrayTarget::changeInPlace(BuiltinCall& call, const std::function<void(std::span<Value>)>& change,
                                bool overwritesAll) {
  // When change overwrites every element of a shared array the target covers whole, a fresh array
  // with the same dimensions and element kind replaces it, so no elements are copied only to be
  // overwritten.
  auto writable = [&](Value& holder) -> ArrayData& {
    const ArrayData& array = holder.arrayPayload();
    if (overwritesAll && !holder.payloadUnique() && first_ == 0 && count_ == array.size())
      holder = makeArray(array.dimensions(), array.elementKind());
    return holder.arrayForWrite();
  };
  auto within = [&](ArrayData& array) {
    // Nothing ran since resolve() that could resize the array; stay inside
    // it regardless.
    if (first_ > array.size()) return;
    change(std::span<Value>(array.elements()).subspan(first_, std::min(count_, array.size() - first_)));
  };
  switch (where_) {
    case Where::Local: {
      Variable& variable = call.frame().variable(slot_);
      if (variable.isArray) within(writable(variable.value));
      return;
    }
    case Where::Global: {
      auto locked = call.host().globals().lock();
      Variable& variable = locked.frame().variable(slot_);
      if (variable.isArray) within(writable(variable.value));
      return;
    }
    case Where::Held: break;
  }
  if (base_.empty()) return;  // an expression's array: nothing to write back to
  // Held targets keep no slot, so the name is looked up again.
  NamedVariable named = findNamedVariable(call, base_);
  // A name that no longer resolves, or now names a declared array, is left unchanged.
  if (!named.found || named.declaredArray) return;
  auto inVariable = [&](Variable& variable) {
    // The variable still holds the array resolve() found (the target's own
    // hold let go, so that only other holders make it copy).
    if (variable.value.payloadAddress() != held_.payloadAddress() || !variable.value.isArray()) return;
    // Dropping held_ keeps the target's own reference from counting as another holder, so writable
    // does not copy because of it.
    held_ = Value();
    within(writable(variable.value));
  };
  // A global is changed while the lock is held.
  if (!named.global) return inVariable(call.frame().variable(named.slot));
  auto locked = call.host().globals().lock();
  inVariable(locked.frame().variable(named.slot));
}

}  // namespace vorn::builtins::math
