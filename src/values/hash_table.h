// TUZHash: the map behind a HASHTBL variable. Keys are texts, kept in
// insertion order (each in the spelling of its first insertion), which
// positional access (h[i, HASH_KEY], h[i, HASH_VAL]) reads. With the sort
// option the entries are sorted by the user's locale before positional
// access; keys the locale finds equal keep their insertion order.
//
// Layout: the entries sit in one vector in key-list order (key and value
// side by side, no node per entry), and an open-addressing index of
// (entry, hash) cells finds them. A removed entry leaves a hole that the
// next positional access or index rebuild closes.
#pragma once
#include <cstddef>
#include <cstdint>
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
  size_t size() const { return entries_.size() - holes_; }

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
    Text key;
    Value value;
    uint32_t hash;
    bool live;
  };
  // One index cell: entry number + 1 (kEmptyCell: never used, kRemovedCell:
  // its entry was removed) and the entry's hash, so a probe compares keys
  // only when the hashes agree.
  struct Cell {
    uint32_t entry;
    uint32_t hash;
  };
  static constexpr uint32_t kEmptyCell = 0;
  static constexpr uint32_t kRemovedCell = UINT32_MAX;

  uint32_t hashOf(TextView key) const;
  // The cell holding the key, or SIZE_MAX.
  size_t findCell(TextView key, uint32_t hash) const;
  // Makes room for one more cell in use: closes holes and grows the index.
  void reserveCell();
  // Drops removed entries, sorts the rest by the locale when asked, and
  // rebuilds the index with `cellCount` cells: one pass for both.
  void rebuild(size_t cellCount, bool sortEntries = false);
  void closeHoles();
  void sortIfNeeded();

  bool caseCare_;
  bool sortKeys_;
  bool sorted_ = true;
  size_t holes_ = 0;      // removed entries still in entries_
  size_t usedCells_ = 0;  // cells that are not kEmptyCell
  std::vector<Entry> entries_;
  std::vector<Cell> cells_;  // a power of two in size, never more than 2/3 used
};

}  // namespace vorn
