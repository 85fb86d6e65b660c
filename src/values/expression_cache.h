// Parsed expressions by text: each distinct text is parsed once per run and
// then evaluated from its tree. Script threads share the cache; parsed
// expressions never move or change, so a reference stays valid until
// clear().
#pragma once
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
  mutable std::mutex lock_;  // guards parsed_
  std::unordered_map<Text, std::unique_ptr<Expression>, Hash, std::equal_to<>> parsed_;
};

}  // namespace vorn
