// Index forms of HASHTBL reads and writes.
#include "values/hash_access.h"
#include "values/convert.h"
#include "values/messages.h"
#include "values/number_text.h"

namespace vorn {

namespace {

// The message quotes the whole reference text rather than the table name.
Status specifiedWrong(TextView reference) {
  return Status::failure(messageText(Message::SpecifiedWrong, reference));
}

// `prefix` is GetValueFailed or PutValueFailed.
Status keyText(const Value& index, Message prefix, Text& key) {
  // Whole-number keys (H[I] in a counting loop) straight into the key.
  if (index.isDouble() && formatWholeNumber(index.realPayload(), key)) return Status::ok();
  // Keys that are not whole numbers go through toText. When that fails, the error names the
  // index's kind as failing to convert to UStr.
  if (toText(index, key)) return Status::ok();
  return Status::failure(messageText(prefix, conversionMessage(index, Kind::UStr)));
}

Status positional(HashTable& table, TextView reference, const Value& index, bool wantKey, Value& out) {
  int64_t position;
  // A position that cannot be converted fails the same way as a negative one or one at or past
  // size(). All three leave out Empty.
  if (!toIndex(index, position) || position < 0 || static_cast<uint64_t>(position) >= table.size()) {
    out = Value();
    return Status::failure(messageText(Message::HashOutOfRange, reference));
  }
  auto at = static_cast<size_t>(position);
  out = wantKey ? Value::text(table.keyAt(at)) : table.valueAt(at);
  return Status::ok();
}

}  // namespace

Status readHashElement(HashTable& table, TextView reference, Indices indices, Value& out) {
  out = Value();
  // Only h[key] and h[key, selector] exist. Zero indices, or three or more, are rejected before
  // any key is built.
  if (indices.empty() || indices.size() > 2) return specifiedWrong(reference);
  double selector = 0;
  bool hasSelector = indices.size() == 2;
  if (hasSelector) {
    if (!toNumber(indices[1], selector)) return specifiedWrong(reference);
    // HASH_KEY and HASH_VAL read the first index as a position in the key list, not as a key, so
    // they branch off before keyText runs.
    if (selector == kHashKey || selector == kHashVal)
      return positional(table, reference, indices[0], selector == kHashKey, out);
  }
  Text key;
  if (Status s = keyText(indices[0], Message::GetValueFailed, key); s.failed()) return s;
  const Value* stored = table.find(key);
  if (!hasSelector) {
    // An absent key leaves out as the Empty set at entry, and the read still succeeds.
    if (stored) out = *stored;
    return Status::ok();
  }
  if (selector == kHashExists) {
    out = Value::boolean(stored != nullptr);
    return Status::ok();
  }
  if (selector == kHashRemove) {
    // The result is TRUE only when the key was present and has now been removed.
    out = Value::boolean(table.remove(key));
    return Status::ok();
  }
  // h[key, n]: element n of an array stored under the key.
  int64_t element;
  // Any other selector number is taken as an element index. h["a", 3] reads element 3 of a
  // one-dimensional array stored under "a". A missing key, a non-array value or a
  // multi-dimensional array fails here.
  if (!stored || !stored->isArray() || stored->arrayPayload().dimensionCount() != 1 ||
      !toIndex(indices[1], element))
    return specifiedWrong(reference);
  size_t flat;
  const int64_t at[] = {element};
  // flatIndex rejects an element outside the array's bounds. That failure is reported as a
  // GetValue error with the array-bounds text.
  if (!stored->arrayPayload().flatIndex(at, flat))
    return Status::failure(messageText(Message::GetValueFailed, messageText(Message::ArrayIndexOutOfBounds)));
  out = stored->arrayPayload().at(flat);
  return Status::ok();
}

Status writeHashElement(HashTable& table, TextView name, Indices indices, const Value& value) {
  // Writes take exactly one index, so every selector form is read-only.
  if (indices.size() != 1) return Status::failure(messageText(Message::InvalidHashWrite, name));
  Text key;
  if (Status s = keyText(indices[0], Message::PutValueFailed, key); s.failed()) return s;
  // The built key is moved into the table, and an existing key keeps its stored spelling.
  table.putOwned(std::move(key), value);
  return Status::ok();
}

}  // namespace vorn
