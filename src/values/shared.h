// Intrusive reference count shared by every heap payload of a Value (texts,
// byte strings, arrays, objects). Values may be copied between script
// threads (globals are read under the global lock, then used freely), so the
// count is atomic.
#pragma once
#include <atomic>
#include <cstdint>

namespace vorn {

class Shared {
 public:
  Shared() = default;
  Shared(const Shared&) : refs_(1) {}  // a copy is a new, unshared payload
  Shared& operator=(const Shared&) { return *this; }

  void retain() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
  // True when this was the last reference: the caller then frees the payload.
  bool release() const noexcept { return refs_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  // A reference for a finder that knows the payload only weakly (a table
  // of live objects): false once the count has reached 0, when the payload
  // is already on its way out.
  bool retainIfLive() const noexcept {
    int32_t n = refs_.load(std::memory_order_relaxed);
    while (n > 0)
      if (refs_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) return true;
    return false;
  }
  bool unique() const noexcept { return refs_.load(std::memory_order_acquire) == 1; }
  int32_t refCount() const noexcept { return refs_.load(std::memory_order_relaxed); }

 private:
  mutable std::atomic<int32_t> refs_{1};
};

// A COM object or interface as the core sees it: an opaque handle. The COM
// layer derives from it; the core only counts references and compares
// identities.
class ObjectHandle : public Shared {
 public:
  virtual ~ObjectHandle() = default;
  // The number that identifies the object in comparisons.
  virtual uintptr_t identity() const { return reinterpret_cast<uintptr_t>(this); }
};

}  // namespace vorn
