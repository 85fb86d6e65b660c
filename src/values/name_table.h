// TUHashedStrList: names in insertion order with a map from name to
// position. The position is the index into storage kept beside the table.
#pragma once
#include <cstdint>
#include <deque>
#include <unordered_map>
#include "values/name_hash.h"

namespace vorn {

enum class NameCase : uint8_t {
  Folded = 0,  // keys compare through ASCII upper-casing
  Exact = 1,   // keys compare as given
};

class NameTable {
 public:
  explicit NameTable(NameCase nameCase = NameCase::Folded);

  // Appends a name and returns its position. A name already present keeps
  // its position, which is returned (adding it again is a caller error).
  int32_t add(TextView name);
  // Position of the name, or -1.
  int32_t find(TextView name) const;
  // The name at a position, in the spelling it was added with.
  const Text& nameAt(int32_t position) const { return names_[position]; }
  int32_t size() const { return static_cast<int32_t>(names_.size()); }
  NameCase nameCase() const { return nameCase_; }
  void clear();

 private:
  NameCase nameCase_;
  std::deque<Text> names_;  // a deque keeps nameAt() references valid while adding
  std::unordered_map<Text, int32_t, NameHash, NameEqual> positions_;
};

}  // namespace vorn
