// HASHTBL storage: entries in key-list order and their open-addressing index.
#include "values/hash_table.h"
#include <algorithm>
#include "platform/collate.h"

namespace vorn {

namespace {

constexpr size_t kSmallestIndex = 16;

// Cells for `entries` entries at most 2/3 full.
size_t cellsFor(size_t entries) {
  size_t cells = kSmallestIndex;
  while (cells / 3 * 2 <= entries) cells *= 2;
  return cells;
}

}  // namespace

HashTable::HashTable(bool caseCare, bool sortKeys)
    : caseCare_(caseCare), sortKeys_(sortKeys), cells_(kSmallestIndex, Cell{kEmptyCell, 0}) {}

uint32_t HashTable::hashOf(TextView key) const {
  // FNV-1a leaves neighbouring keys ("1", "2", ...) close in the low bits
  // the index uses: mix them.
  auto h = static_cast<uint32_t>(NameHash{!caseCare_}(key));
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

size_t HashTable::findCell(TextView key, uint32_t hash) const {
  const NameEqual same{!caseCare_};
  const size_t mask = cells_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Cell& cell = cells_[i];
    if (cell.entry == kEmptyCell) return SIZE_MAX;
    if (cell.entry != kRemovedCell && cell.hash == hash && same(entries_[cell.entry - 1].key, key)) return i;
  }
}

const Value* HashTable::find(TextView key) const {
  size_t cell = findCell(key, hashOf(key));
  return cell == SIZE_MAX ? nullptr : &entries_[cells_[cell].entry - 1].value;
}

void HashTable::putOwned(Text&& key, Value value) {
  const uint32_t hash = hashOf(key);
  if (size_t cell = findCell(key, hash); cell != SIZE_MAX) {
    entries_[cells_[cell].entry - 1].value = std::move(value);
    return;
  }
  reserveCell();
  // The entry first: if it cannot be stored, the index is unchanged.
  entries_.push_back(Entry{std::move(key), std::move(value), hash, true});
  const size_t mask = cells_.size() - 1;
  size_t i = hash & mask;
  while (cells_[i].entry != kEmptyCell && cells_[i].entry != kRemovedCell) i = (i + 1) & mask;
  if (cells_[i].entry == kEmptyCell) ++usedCells_;
  cells_[i] = Cell{static_cast<uint32_t>(entries_.size()), hash};
  if (sortKeys_) sorted_ = false;
}

bool HashTable::remove(TextView key) {
  size_t cell = findCell(key, hashOf(key));
  if (cell == SIZE_MAX) return false;
  Entry& entry = entries_[cells_[cell].entry - 1];
  entry.live = false;
  entry.key = Text();
  entry.value = Value();
  cells_[cell].entry = kRemovedCell;
  ++holes_;
  return true;
}

void HashTable::clear() {
  entries_ = {};
  cells_ = std::vector<Cell>(kSmallestIndex, Cell{kEmptyCell, 0});
  holes_ = 0;
  usedCells_ = 0;
  sorted_ = true;
}

void HashTable::reserveCell() {
  // Holes close once they are half the entries: a table that keeps
  // removing and adding reuses the same cells but not the same entries.
  const bool manyHoles = holes_ > kSmallestIndex && holes_ * 2 > entries_.size();
  if ((usedCells_ + 1) * 3 <= cells_.size() * 2 && !manyHoles) return;
  rebuild(cellsFor(size() + 1));
}

void HashTable::closeHoles() {
  if (holes_ == 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
                 entries_.end());
  holes_ = 0;
}

void HashTable::rebuild(size_t cellCount, bool sortEntries) {
  std::vector<Cell> cells(cellCount, Cell{kEmptyCell, 0});  // may throw: nothing changed yet
  closeHoles();
  if (sortEntries) {
    // Stable: keys the locale finds equal keep their order, which every
    // earlier sort left as insertion order with new keys after the old. It
    // also keeps a comparison that is not quite transitive within bounds.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return platform::compareLocale(a.key, b.key) < 0; });
  }
  const size_t mask = cellCount - 1;
  for (size_t n = 0; n < entries_.size(); ++n) {
    size_t i = entries_[n].hash & mask;
    while (cells[i].entry != kEmptyCell) i = (i + 1) & mask;
    cells[i] = Cell{static_cast<uint32_t>(n + 1), entries_[n].hash};
  }
  cells_ = std::move(cells);
  usedCells_ = entries_.size();
}

void HashTable::sortIfNeeded() {
  const bool sort = sortKeys_ && !sorted_;
  if (holes_ == 0 && !sort) return;
  rebuild(cells_.size(), sort);
  sorted_ = true;
}

const Text& HashTable::keyAt(size_t position) {
  sortIfNeeded();
  return entries_[position].key;
}

const Value& HashTable::valueAt(size_t position) {
  sortIfNeeded();
  return entries_[position].value;
}

}  // namespace vorn
