/*
 * Caches loaded template pictures by path, reloading when the file's stamp differs. One mutex
 * guards the map, so concurrent callers share entries.
 */
#include "builtins/images/template_cache.h"

namespace vorn::builtins::images {

std::shared_ptr<const Picture> TemplateCache::get(TextView path, const platform::FileStamp& stamp,
                                                  const Loader& load, BmpProblem& problem) {
  std::lock_guard<std::mutex> guard(lock_);
  problem = BmpProblem::None;
  const Text key(path);
  if (auto found = entries_.find(key); found != entries_.end()) {
    if (found->second.stamp == stamp) return found->second.picture;
    // A changed stamp drops the entry; a failed reload then leaves none, so the next call tries
    // again.
    entries_.erase(found);
  }
  auto picture = std::make_shared<Picture>();
  // The loader runs under the lock, so other calls wait for it.
  problem = load(*picture);
  if (problem != BmpProblem::None) return nullptr;
  entries_[key] = {stamp, picture};
  return picture;
}

void TemplateCache::clear() {
  std::lock_guard<std::mutex> guard(lock_);
  entries_.clear();
}

size_t TemplateCache::size() {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

TemplateCache& templateCache() {
  static TemplateCache cache;
  return cache;
}

}  // namespace vorn::builtins::images
