// Ordered name table with hashed lookup.
#include "values/name_table.h"

namespace vorn {

// Both functors get the folding flag, so hashing and equality agree on which spellings count as
// one key.
NameTable::NameTable(NameCase nameCase)
    : nameCase_(nameCase),
      positions_(16, NameHash{nameCase == NameCase::Folded}, NameEqual{nameCase == NameCase::Folded}) {}

int32_t NameTable::add(TextView name) {
  // size() is read before the append, so a new name gets the next index. A duplicate, under Folded
  // even one differing only in case, leaves both containers as they were.
  auto [it, added] = positions_.try_emplace(Text(name), size());
  if (added) names_.emplace_back(name);
  return it->second;
}

int32_t NameTable::find(TextView name) const {
  auto it = positions_.find(name);
  return it == positions_.end() ? -1 : it->second;
}

void NameTable::clear() {
  names_.clear();
  positions_.clear();
}

}  // namespace vorn
