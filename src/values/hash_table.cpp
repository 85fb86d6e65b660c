// HASHTBL storage: hashed entries plus the ordered key list.
#include "values/hash_table.h"
#include <algorithm>
#include "platform/collate.h"

namespace vorn {

HashTable::HashTable(bool caseCare, bool sortKeys)
    : caseCare_(caseCare),
      sortKeys_(sortKeys),
      entries_(16, NameHash{!caseCare}, NameEqual{!caseCare}) {}

const Value* HashTable::find(TextView key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second.value;
}

void HashTable::putOwned(Text&& key, Value value) {
  sorted_ = false;
  // One hash per put.
  auto [it, added] = entries_.try_emplace(std::move(key), Entry{Value(), nextOrder_});
  it->second.value = std::move(value);
  if (!added) return;
  ++nextOrder_;
  try {
    keys_.push_back(it->first);
  } catch (...) {
    entries_.erase(it);  // the key list and the entries stay in step
    throw;
  }
}

bool HashTable::remove(TextView key) {
  sorted_ = false;
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  NameEqual same{!caseCare_};
  auto listed = std::find_if(keys_.begin(), keys_.end(), [&](const Text& k) { return same(k, key); });
  if (listed != keys_.end()) keys_.erase(listed);
  return true;
}

void HashTable::clear() {
  entries_.clear();
  keys_.clear();
  sorted_ = false;
}

void HashTable::sortIfNeeded() {
  if (!sortKeys_ || sorted_) return;
  struct Item {
    Text key;
    uint64_t order;
  };
  std::vector<Item> items;
  items.reserve(keys_.size());
  for (auto& key : keys_) {
    uint64_t order = entries_.find(key)->second.order;
    items.push_back({std::move(key), order});
  }
  // stable_sort: a locale comparison that is not quite transitive must not
  // send the sort out of bounds.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    int c = platform::compareLocale(a.key, b.key);
    return c != 0 ? c < 0 : a.order < b.order;
  });
  for (size_t i = 0; i < items.size(); ++i) keys_[i] = std::move(items[i].key);
  sorted_ = true;
}

const Text& HashTable::keyAt(size_t position) {
  sortIfNeeded();
  return keys_[position];
}

const Value& HashTable::valueAt(size_t position) {
  return entries_.find(keyAt(position))->second.value;
}

}  // namespace vorn
