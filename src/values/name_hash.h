// Hashing and equality of names, either exact or through ASCII upper-casing,
// without building a folded copy. Transparent, so maps keyed by Text can be
// searched with a TextView.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/text.h"

namespace vorn {

struct NameHash {
  using is_transparent = void;
  bool fold = true;
  size_t operator()(TextView name) const {
    uint32_t h = 2166136261u;  // FNV-1a over UTF-16 code units
    for (char16_t c : name) {
      h ^= fold ? asciiUpper(c) : c;
      h *= 16777619u;
    }
    return h;
  }
};

struct NameEqual {
  using is_transparent = void;
  bool fold = true;
  bool operator()(TextView a, TextView b) const {
    return fold ? equalsIgnoreAsciiCase(a, b) : a == b;
  }
};

}  // namespace vorn
