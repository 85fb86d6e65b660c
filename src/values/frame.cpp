// Variable slots and hash tables of a frame.
#include "values/frame.h"

namespace vorn {

int32_t Frame::findSlot(Symbol symbol) const {
  if (symbols_.size() <= kLinearSearchLimit) {
    for (size_t i = 0; i < symbols_.size(); ++i)
      if (symbols_[i] == symbol) return static_cast<int32_t>(i);
    return -1;
  }
  auto it = slots_.find(symbol);
  return it == slots_.end() ? -1 : it->second;
}

int32_t Frame::findVariable(TextView name) const {
  Symbol symbol = SymbolTable::instance().find(name);
  return symbol == kNoSymbol ? -1 : findSlot(symbol);
}

// A generation is a frame number (high half, taken from a shared counter
// when the frame is made) and a count of the frame's own changes (low half),
// so a change costs no shared atomic update.
uint64_t Frame::nextGeneration() {
  static std::atomic<uint64_t> counter{0};
  return (counter.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}

void Frame::bumpGeneration() {
  uint64_t next = generation_.load(std::memory_order_relaxed) + 1;
  if ((next & 0xffffffffu) == 0) next = nextGeneration();  // the count ran out: a new number
  generation_.store(next, std::memory_order_release);
}

int32_t Frame::addVariable(Symbol symbol) {
  bumpGeneration();
  int32_t slot = variableCount();
  if (symbols_.empty()) {
    // A function call's frame gets a few variables one by one: grow once.
    symbols_.reserve(kLinearSearchLimit);
    variables_.reserve(kLinearSearchLimit);
  }
  // The variable first: the names count the slots, so a failed growth of
  // either leaves no name without its variable.
  variables_.emplace_back();
  symbols_.push_back(symbol);
  if (symbols_.size() > kLinearSearchLimit) {
    if (slots_.empty())
      for (size_t i = 0; i < symbols_.size(); ++i) slots_.emplace(symbols_[i], static_cast<int32_t>(i));
    else
      slots_.emplace(symbol, slot);
  }
  return slot;
}

int32_t Frame::slotOrAdd(Symbol symbol) {
  int32_t slot = findSlot(symbol);
  return slot >= 0 ? slot : addVariable(symbol);
}

int32_t Frame::findHashTable(TextView name) const {
  return hashNames_ ? hashNames_->find(name) : -1;
}

int32_t Frame::addHashTable(TextView name, bool caseCare, bool sortKeys) {
  if (!hashNames_) hashNames_ = std::make_unique<NameTable>(hashNameCase_);
  hashTables_.push_back(std::make_unique<HashTable>(caseCare, sortKeys));
  return hashNames_->add(name);
}

void Frame::clearStore() {
  bumpGeneration();
  symbols_.clear();
  variables_.clear();
  if (!slots_.empty()) slots_.clear();  // clearing wipes every bucket
  hashNames_.reset();
  hashTables_.clear();
}

}  // namespace vorn
