// An owning COM interface pointer: AddRef on copy, Release when dropped.
#pragma once
#include <unknwn.h>
#include <utility>

namespace vorn::platform::win32 {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes a reference the caller already holds (as a creating call gives).
  static ComPtr attach(Interface* raw) {
    ComPtr p;
    p.raw_ = raw;
    return p;
  }
  // Adds a reference of its own to a borrowed pointer.
  static ComPtr share(Interface* raw) {
    if (raw) raw->AddRef();
    return attach(raw);
  }
  ~ComPtr() { reset(); }
  ComPtr(const ComPtr& other) : raw_(other.raw_) {
    if (raw_) raw_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }

  Interface* get() const { return raw_; }
  Interface* operator->() const { return raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  // Hands the reference to the caller.
  Interface* detach() { return std::exchange(raw_, nullptr); }
  void reset() {
    if (Interface* old = std::exchange(raw_, nullptr)) old->Release();
  }
  // For calls that return an interface through a pointer.
  Interface** put() {
    reset();
    return &raw_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  template <typename Other>
  ComPtr<Other> query(REFIID id) const {
    ComPtr<Other> other;
    if (raw_) raw_->QueryInterface(id, other.putVoid());
    return other;
  }

 private:
  Interface* raw_ = nullptr;
};

}  // namespace vorn::platform::win32
