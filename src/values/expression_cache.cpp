// The parse-once cache of expression texts.
#include "values/expression_cache.h"
#include "values/expression_parser.h"

namespace vorn {

namespace {

// Expression texts are short: a plain loop beats a call to memcmp.
bool sameUnits(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

const Expression& ExpressionCache::get(TextView text) {
  std::atomic<const Expression*>& recent = recent_[recentIndex(text)];
  const Expression* seen = recent.load(std::memory_order_acquire);
  if (seen && sameUnits(seen->text, text)) return *seen;
  {
    std::lock_guard guard(lock_);
    auto found = parsed_.find(text);
    if (found != parsed_.end()) {
      recent.store(found->second.get(), std::memory_order_release);
      return *found->second;
    }
  }
  // Parse outside the lock so a long text holds nobody up; should the same
  // text have been stored meanwhile, that copy stays.
  auto parsed = parseExpression(text);
  std::lock_guard guard(lock_);
  auto [at, inserted] = parsed_.try_emplace(Text(text), std::move(parsed));
  recent.store(at->second.get(), std::memory_order_release);
  return *at->second;
}

void ExpressionCache::clear() {
  std::lock_guard guard(lock_);
  for (auto& entry : recent_) entry.store(nullptr, std::memory_order_relaxed);
  parsed_.clear();
}

size_t ExpressionCache::size() const {
  std::lock_guard guard(lock_);
  return parsed_.size();
}

}  // namespace vorn
