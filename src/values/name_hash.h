// Hashing and equality of names, either exact or through ASCII upper-casing,
// without building a folded copy. Transparent, so maps keyed by Text can be
// searched with a TextView.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/text.h"

namespace vorn {

// ASCII upper-casing of one code unit, inline: hashing runs it on every
// character of every key.
constexpr char16_t foldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

struct NameHash {
  using is_transparent = void;
  bool fold = true;
  size_t operator()(TextView name) const {
    uint32_t h = 2166136261u;  // FNV-1a over UTF-16 code units
    if (fold) {
      for (char16_t c : name) h = (h ^ foldAscii(c)) * 16777619u;
    } else {
      for (char16_t c : name) h = (h ^ c) * 16777619u;
    }
    return h;
  }
};

struct NameEqual {
  using is_transparent = void;
  bool fold = true;
  bool operator()(TextView a, TextView b) const {
    if (a.size() != b.size()) return false;
    if (!fold) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
  }
};

}  // namespace vorn
