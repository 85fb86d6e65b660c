// TUZHash: the map behind a HASHTBL variable. Keys are texts, kept in
// insertion order (each in the spelling of its first insertion), which
// positional access (h[i, HASH_KEY], h[i, HASH_VAL]) reads. With the sort
// option the entries are sorted by the user's locale before positional
// access; keys the locale finds equal keep their insertion order.
//
// Layout: the entries sit in one vector in insertion order (key and value
// side by side, no node per entry), and an open-addressing index of
// (entry, hash) cells finds them. A removed entry leaves a hole that the
// next positional access or index rebuild closes. A sorting table keeps
// its order beside them, updated at every write (SortedOrder), so reading
// a position after each write costs a search, not a sort.
#pragma once
#include <cstddef>
#include <algorithm>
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

  // Positional access to the key list, in sorted order when the table sorts.
  // Precondition: position < size().
  const Text& keyAt(size_t position);
  const Value& valueAt(size_t position);

 private:
  // The entry numbers of a sorting table in key order (the locale's, then
  // insertion order, which the entry numbers follow), in blocks of at most
  // kMaxBlock: an insertion or removal moves one block's numbers, a
  // position is found through the blocks' first positions.
  class SortedOrder {
   public:
    // `before` orders entry numbers strictly, and an entry's key stays as it
    // was placed until it is erased. insert: `entry` is not placed yet.
    // erase: an entry that is not placed is left alone.
    template <typename Before>
    void insert(uint32_t entry, Before before);
    template <typename Before>
    void erase(uint32_t entry, Before before);
    uint32_t at(size_t position);
    void clear();
    // After entries were closed up: `renumbered[old]` is each one's number now.
    void renumber(const std::vector<uint32_t>& renumbered);

   private:
    static constexpr size_t kMaxBlock = 1024;
    template <typename Before>
    size_t blockFor(uint32_t entry, Before before) const;
    void changedFrom(size_t block) { startsValid_ = std::min(startsValid_, block); }
    std::vector<std::vector<uint32_t>> blocks_;
    std::vector<size_t> starts_;  // each block's first position, valid below startsValid_
    size_t startsValid_ = 0;
  };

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
  // Drops removed entries and rebuilds the index with `cellCount` cells.
  void rebuild(size_t cellCount);
  void closeHoles();
  // Entry number of a position in the key list.
  size_t entryAt(size_t position);
  // Locale order, insertion order among keys it finds equal.
  bool sortsBefore(uint32_t a, uint32_t b) const;

  bool caseCare_;
  bool sortKeys_;
  size_t holes_ = 0;      // removed entries still in entries_
  size_t usedCells_ = 0;  // cells that are not kEmptyCell
  std::vector<Entry> entries_;
  std::vector<Cell> cells_;  // a power of two in size, never more than 2/3 used
  SortedOrder order_;        // sorting tables only
};

}  // namespace vorn
