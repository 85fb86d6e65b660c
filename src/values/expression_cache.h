// Parsed expressions by text: each distinct text is parsed once per run and
// then evaluated from its tree. Keep one cache per script-thread slot, as
// the language kept its token cache: evaluating writes the trees' slot
// hints. Parsed expressions never move, so a reference stays valid until
// clear().
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include "values/expression_tree.h"

namespace vorn {

class ExpressionCache {
 public:
  const Expression& get(TextView text);
  // Drops every parsed expression (a new run). No evaluation may be running.
  void clear();
  size_t size() const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(TextView text) const { return std::hash<TextView>()(text); }
  };
  // The statement loop asks for the same few texts again and again, each
  // from the same place in the compiled program: a small table by the
  // text's address answers those without hashing the text or locking.
  // An entry is checked against the text itself, never trusted.
  static constexpr size_t kRecent = 512;
  static size_t recentIndex(TextView text) {
    auto address = reinterpret_cast<uintptr_t>(text.data());
    return ((address >> 1) ^ (address >> 11) ^ (text.size() * 0x9E37u)) % kRecent;
  }
  std::array<std::atomic<const Expression*>, kRecent> recent_{};

  mutable std::mutex lock_;  // guards parsed_
  std::unordered_map<Text, std::unique_ptr<Expression>, Hash, std::equal_to<>> parsed_;
};

}  // namespace vorn
