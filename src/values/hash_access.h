// Reading and writing HASHTBL elements through their index forms:
//   h[key]               the value, Empty when absent
//   h[key, HASH_EXISTS]  TRUE / FALSE
//   h[key, HASH_REMOVE]  removes; TRUE when the key was there
//   h[i, HASH_KEY]       the key at position i of the key list
//   h[i, HASH_VAL]       the value under that key
//   h[key, n]            element n of an array stored under the key
//   h[key] = v           adds or replaces (exactly one index)
// Keys are the index Values as text. Every failure sets the frame's error
// flag; a silent read drops the message.
#pragma once
#include <cstdint>
#include "values/element_access.h"

namespace vorn {

// Selector values as scripts read them (HASH_KEY ... HASH_REMOVEALL).
constexpr int64_t kHashKey = -101;
constexpr int64_t kHashVal = -102;
constexpr int64_t kHashExists = -103;
constexpr int64_t kHashRemove = -104;
constexpr double kHashRemoveAll = -109;

// `reference` is the whole reference text, which the messages quote.
Status readHashElement(HashTable& table, TextView reference, Indices indices, Value& out);
// `name` is the table's name, which the message quotes.
Status writeHashElement(HashTable& table, TextView name, Indices indices, const Value& value);

}  // namespace vorn
