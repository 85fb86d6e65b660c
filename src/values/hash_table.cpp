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
  if (sortKeys_) {
    const auto entry = static_cast<uint32_t>(entries_.size() - 1);
    try {
      order_.insert(entry, [this](uint32_t a, uint32_t b) { return sortsBefore(a, b); });
    } catch (...) {
      entries_.pop_back();
      throw;
    }
  }
  const size_t mask = cells_.size() - 1;
  size_t i = hash & mask;
  while (cells_[i].entry != kEmptyCell && cells_[i].entry != kRemovedCell) i = (i + 1) & mask;
  if (cells_[i].entry == kEmptyCell) ++usedCells_;
  cells_[i] = Cell{static_cast<uint32_t>(entries_.size()), hash};
}

bool HashTable::remove(TextView key) {
  size_t cell = findCell(key, hashOf(key));
  if (cell == SIZE_MAX) return false;
  const uint32_t number = cells_[cell].entry - 1;
  // Found by its key: out of the order before the key goes.
  if (sortKeys_) order_.erase(number, [this](uint32_t a, uint32_t b) { return sortsBefore(a, b); });
  Entry& entry = entries_[number];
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
  order_.clear();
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
  if (sortKeys_) {
    std::vector<uint32_t> renumbered(entries_.size());  // may throw: nothing changed yet
    uint32_t next = 0;
    for (size_t n = 0; n < entries_.size(); ++n) renumbered[n] = entries_[n].live ? next++ : UINT32_MAX;
    order_.renumber(renumbered);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
                 entries_.end());
  holes_ = 0;
}

void HashTable::rebuild(size_t cellCount) {
  std::vector<Cell> cells(cellCount, Cell{kEmptyCell, 0});  // may throw: nothing changed yet
  closeHoles();
  const size_t mask = cellCount - 1;
  for (size_t n = 0; n < entries_.size(); ++n) {
    size_t i = entries_[n].hash & mask;
    while (cells[i].entry != kEmptyCell) i = (i + 1) & mask;
    cells[i] = Cell{static_cast<uint32_t>(n + 1), entries_[n].hash};
  }
  cells_ = std::move(cells);
  usedCells_ = entries_.size();
}

bool HashTable::sortsBefore(uint32_t a, uint32_t b) const {
  const int order = platform::compareLocale(entries_[a].key, entries_[b].key);
  return order < 0 || (order == 0 && a < b);
}

size_t HashTable::entryAt(size_t position) {
  if (sortKeys_) return order_.at(position);
  // The key list is the entries themselves once the holes are closed.
  if (holes_ != 0) rebuild(cells_.size());
  return position;
}

const Text& HashTable::keyAt(size_t position) { return entries_[entryAt(position)].key; }

const Value& HashTable::valueAt(size_t position) { return entries_[entryAt(position)].value; }

// --- SortedOrder ---

// The block an entry belongs in: the first whose last entry does not sort
// before it (or the last block).
template <typename Before>
size_t HashTable::SortedOrder::blockFor(uint32_t entry, Before before) const {
  size_t low = 0, high = blocks_.size() - 1;
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (before(blocks_[middle].back(), entry)) low = middle + 1;
    else high = middle;
  }
  return low;
}

template <typename Before>
void HashTable::SortedOrder::insert(uint32_t entry, Before before) {
  if (blocks_.empty()) {
    blocks_.push_back({entry});
    changedFrom(0);
    return;
  }
  const size_t b = blockFor(entry, before);
  std::vector<uint32_t>& block = blocks_[b];
  block.insert(std::lower_bound(block.begin(), block.end(), entry, before), entry);
  if (block.size() > kMaxBlock) {
    // Split in halves, the new block made before the old one shrinks.
    std::vector<uint32_t> upper(block.begin() + kMaxBlock / 2, block.end());
    blocks_.insert(blocks_.begin() + b + 1, std::move(upper));
    blocks_[b].resize(kMaxBlock / 2);
  }
  changedFrom(b);
}

template <typename Before>
void HashTable::SortedOrder::erase(uint32_t entry, Before before) {
  const size_t b = blockFor(entry, before);
  std::vector<uint32_t>& block = blocks_[b];
  auto at = std::lower_bound(block.begin(), block.end(), entry, before);
  if (at == block.end() || *at != entry) return;  // not placed: nothing to take out
  block.erase(at);
  if (block.empty()) blocks_.erase(blocks_.begin() + b);
  changedFrom(b);
}

uint32_t HashTable::SortedOrder::at(size_t position) {
  if (startsValid_ < blocks_.size()) {
    starts_.resize(blocks_.size());
    size_t start = startsValid_ == 0 ? 0 : starts_[startsValid_ - 1] + blocks_[startsValid_ - 1].size();
    for (size_t b = startsValid_; b < blocks_.size(); ++b) {
      starts_[b] = start;
      start += blocks_[b].size();
    }
    startsValid_ = blocks_.size();
  }
  const size_t b = size_t(std::upper_bound(starts_.begin(), starts_.begin() + blocks_.size(), position) -
                          starts_.begin()) - 1;
  return blocks_[b][position - starts_[b]];
}

void HashTable::SortedOrder::clear() {
  blocks_.clear();
  starts_.clear();
  startsValid_ = 0;
}

void HashTable::SortedOrder::renumber(const std::vector<uint32_t>& renumbered) {
  for (std::vector<uint32_t>& block : blocks_)
    for (uint32_t& entry : block) entry = renumbered[entry];
}

}  // namespace vorn
