// TUZHash: the map behind a HASHTBL variable. Keys are texts, kept in a key
// list in insertion order (each in the spelling of its first insertion),
// which positional access (h[i, HASH_KEY], h[i, HASH_VAL]) reads. With the
// sort option the key list is sorted by the user's locale before positional
// access; keys the locale finds equal keep their insertion order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "values/name_hash.h"
#include "values/value.h"

namespace vorn {

// Option bits of the HASHTBL declaration.
constexpr int64_t kHashCaseCare = 4096;
constexpr int64_t kHashSort = 8192;

class HashTable {
 public:
  HashTable(bool caseCare = false, bool sortKeys = false);

  bool caseCare() const { return caseCare_; }
  bool sortKeys() const { return sortKeys_; }
  size_t size() const { return keys_.size(); }

  // The stored value, or null when the key is absent.
  const Value* find(TextView key) const;
  bool contains(TextView key) const { return find(key) != nullptr; }
  // Adds or replaces; a new key is appended to the key list as spelled.
  void put(TextView key, Value value) { putOwned(Text(key), std::move(value)); }
  // Same, taking over a key the caller built.
  void putOwned(Text&& key, Value value);
  // Removes the key; false when it was absent.
  bool remove(TextView key);
  void clear();

  // Positional access to the key list, sorted first when the table sorts.
  // Precondition: position < size().
  const Text& keyAt(size_t position);
  const Value& valueAt(size_t position);

 private:
  struct Entry {
    Value value;
    uint64_t order;  // insertion sequence: the tie-break of the sort
  };
  void sortIfNeeded();

  bool caseCare_;
  bool sortKeys_;
  bool sorted_ = false;
  uint64_t nextOrder_ = 0;
  std::unordered_map<Text, Entry, NameHash, NameEqual> entries_;
  std::vector<Text> keys_;
};

}  // namespace vorn
