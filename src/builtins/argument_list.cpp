// List arguments (JOIN, SLCTBOX, POPUPMENU, RECOSTATE, DROPFILE): a run of
// names, each contributing the texts of the array, hash table or value it
// names, in order.
#include <vector>
#include "builtins/argument_text.h"
#include "builtins/builtin_call.h"
#include "values/convert.h"
#include "values/globals.h"
#include "values/messages.h"
#include "values/reference.h"
#include "source/special_chars.h"

namespace vorn::builtins {

namespace {

class ListExpansion {
 public:
  ListExpansion(BuiltinCall& call, std::vector<Text>& out) : call_(call), frame_(call.frame()), out_(out) {}

  Status add(TextView text) {
    ReferenceParts parts;
    bool split = splitReference(text, parts);
    TextView base = trim(parts.base);
    if (split && !base.empty()) {
      int32_t slot = frame_.findVariable(base);
      if (slot >= 0 && frame_.variable(slot).isArray) return addDeclared(frame_.variable(slot), base, parts);
      Variable global;
      if (slot < 0 && globalDeclared(base, global)) return addDeclared(global, base, parts);
      if (!parts.indexed && addHashTable(base)) return Status::ok();
      if (parts.indexed && parts.indices.size() == 1) {
        Value held;
        if (heldValue(base, slot, held) && held.isArray() && held.arrayPayload().dimensionCount() == 2)
          return addRow(held, parts.indices[0]);
      }
    }
    Value value;
    if (!call_.host().evaluate(text, value)) return Status::silent();
    addValue(value);
    return Status::ok();
  }

 private:
  // A declared array, whole or the block its leading indices select, in
  // storage order, with the special-character tokens expanded.
  Status addDeclared(const Variable& variable, TextView name, const ReferenceParts& parts) {
    const ArrayData& array = variable.array();
    std::vector<int64_t> at;
    if (parts.indexed) {
      if (parts.indices.size() > size_t(array.dimensionCount()))
        return Status::failure(messageText(Message::DimensionMismatch, name));
      for (TextView index : parts.indices) {
        int64_t i = 0;
        if (Status s = readIndex(index, i); s.failed()) return s;
        at.push_back(i);
      }
    }
    size_t first = 0;
    if (!array.flatIndex(at, first)) return Status::failure(messageText(Message::ExceededArray, name));
    size_t count = at.empty() ? array.size() : array.stride(int(at.size()) - 1);
    Text expanded;
    for (size_t k = first; k < first + count; ++k) {
      Text item = listItemText(array.at(k));
      if (expandSpecialChars(item, call_.host().keepPlainSpecialChars(), expanded)) item = std::move(expanded);
      push(std::move(item));
    }
    return Status::ok();
  }

  // A hash table of the frame, else of the global frame: values in key order.
  bool addHashTable(TextView name) {
    int32_t position = frame_.findHashTable(name);
    if (position >= 0) {
      addTable(frame_.hashTable(position));
      return true;
    }
    auto locked = call_.host().globals().lock();
    position = locked.frame().findHashTable(name);
    if (position < 0) return false;
    addTable(locked.frame().hashTable(position));
    return true;
  }

  void addTable(HashTable& table) {
    for (size_t k = 0; k < table.size(); ++k) push(listItemText(table.valueAt(k)));
  }

  // A declared array of the global frame, shared out from under the lock
  // (copy on write keeps the copy cheap and stable).
  bool globalDeclared(TextView name, Variable& out) {
    auto locked = call_.host().globals().lock();
    int32_t slot = resolveGlobalName(name, frame_, [&](TextView n) { return locked.frame().findVariable(n); });
    if (slot < 0 || !locked.frame().variable(slot).isArray) return false;
    out = locked.frame().variable(slot);
    return true;
  }

  // The value of a scalar variable, local or global, to read one row of.
  bool heldValue(TextView name, int32_t localSlot, Value& out) {
    if (localSlot >= 0) {
      out = frame_.variable(localSlot).value;
      return true;
    }
    auto locked = call_.host().globals().lock();
    int32_t slot = resolveGlobalName(name, frame_, [&](TextView n) { return locked.frame().findVariable(n); });
    if (slot < 0 || locked.frame().variable(slot).isArray) return false;
    out = locked.frame().variable(slot).value;
    return true;
  }

  Status addRow(const Value& held, TextView indexText) {
    int64_t row = 0;
    if (Status s = readIndex(indexText, row); s.failed()) return s;
    const ArrayData& array = held.arrayPayload();
    const int64_t at[] = {row};
    size_t first = 0;
    if (!array.flatIndex(at, first)) return Status::failure(messageText(Message::ArrayIndexOutOfBounds));
    for (size_t k = first; k < first + array.stride(0); ++k) push(listItemText(array.at(k)));
    return Status::ok();
  }

  Status readIndex(TextView text, int64_t& out) {
    Value index;
    if (!call_.host().evaluate(text, index)) return Status::silent();
    if (!toIndex(index, out))
      return Status::failure(messageText(Message::GetValueFailed, conversionMessage(index, Kind::Int64)));
    return Status::ok();
  }

  // An array value gives its elements in storage order (a two-dimensional
  // one row by row); anything else its text.
  void addValue(const Value& value) {
    if (!value.isArray()) {
      push(listItemText(value));
      return;
    }
    for (const Value& element : value.arrayPayload().elements()) push(listItemText(element));
  }

  void push(Text item) {
    if (item.empty() && (call_.row().flags & rows::kDropEmptyItems)) return;
    out_.push_back(std::move(item));
  }

  BuiltinCall& call_;
  Frame& frame_;
  std::vector<Text>& out_;
};

}  // namespace

Status BuiltinCall::list(size_t first, std::vector<Text>& out) {
  out.clear();
  ListExpansion expansion(*this, out);
  for (size_t i = first; i < count() && row().lists.has(i + 1); ++i) {
    if (Status s = expansion.add(text(i)); s.failed()) return s;
    // A failed read reports without failing its evaluation, and stops the run.
    if (host_.stopping()) return Status::silent();
  }
  return Status::ok();
}

}  // namespace vorn::builtins
