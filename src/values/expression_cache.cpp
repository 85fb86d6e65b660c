// The parse-once cache of expression texts.
#include "values/expression_cache.h"
#include "values/expression_parser.h"

namespace vorn {

const Expression& ExpressionCache::get(TextView text) {
  {
    std::lock_guard guard(lock_);
    auto found = parsed_.find(text);
    if (found != parsed_.end()) return *found->second;
  }
  // Parse outside the lock; a second thread parsing the same text meanwhile
  // loses its copy below.
  auto parsed = parseExpression(text);
  std::lock_guard guard(lock_);
  auto [at, inserted] = parsed_.try_emplace(Text(text), std::move(parsed));
  return *at->second;
}

void ExpressionCache::clear() {
  std::lock_guard guard(lock_);
  parsed_.clear();
}

size_t ExpressionCache::size() const {
  std::lock_guard guard(lock_);
  return parsed_.size();
}

}  // namespace vorn
