// CHKIMG's template files, read once per run and read again when the file
// changes: an entry is kept by path and holds the size and write time it
// was read at. Script threads search at once, so the cache has its lock.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include "builtins/images/bmp_format.h"
#include "platform/files.h"
#include "platform/text.h"

namespace vorn::builtins::images {

class TemplateCache {
 public:
  using Loader = std::function<BmpProblem(Picture&)>;
  // The picture of `path` as it is at `stamp`: the one kept, or what `load`
  // reads (kept when it succeeds). Null with the problem when it fails.
  std::shared_ptr<const Picture> get(TextView path, const platform::FileStamp& stamp, const Loader& load,
                                     BmpProblem& problem);
  void clear();
  size_t size();

 private:
  struct Entry {
    platform::FileStamp stamp;
    std::shared_ptr<const Picture> picture;
  };
  std::mutex lock_;
  std::unordered_map<Text, Entry> entries_;
};

// The run-wide cache (emptied when a run ends).
TemplateCache& templateCache();

}  // namespace vorn::builtins::images
