// Runs a clean-up when the scope ends, on every path, unless dismissed.
#pragma once
#include <utility>

namespace vorn::platform {

template <typename CleanUp>
class ScopeGuard {
 public:
  explicit ScopeGuard(CleanUp cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ~ScopeGuard() {
    if (armed_) cleanUp_();
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  void dismiss() { armed_ = false; }

 private:
  CleanUp cleanUp_;
  bool armed_ = true;
};

}  // namespace vorn::platform
