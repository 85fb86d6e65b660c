// Owners of the automation types: a VARIANT cleared once, a BSTR freed once.
#pragma once
#include <oleauto.h>
#include <utility>

namespace vorn::platform::win32 {

class UniqueBstr {
 public:
  UniqueBstr() = default;
  explicit UniqueBstr(BSTR text) : text_(text) {}
  // A copy of `length` units (embedded NULs kept); null when out of memory.
  static UniqueBstr copy(const wchar_t* units, size_t length) {
    return UniqueBstr(SysAllocStringLen(units, static_cast<UINT>(length)));
  }
  ~UniqueBstr() { reset(); }
  UniqueBstr(const UniqueBstr&) = delete;
  UniqueBstr& operator=(const UniqueBstr&) = delete;
  UniqueBstr(UniqueBstr&& other) noexcept : text_(other.release()) {}
  UniqueBstr& operator=(UniqueBstr&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  BSTR get() const { return text_; }
  size_t length() const { return text_ ? SysStringLen(text_) : 0; }
  BSTR release() { return std::exchange(text_, nullptr); }
  void reset(BSTR text = nullptr) {
    if (BSTR old = std::exchange(text_, text)) SysFreeString(old);
  }
  BSTR* put() {
    reset();
    return &text_;
  }

 private:
  BSTR text_ = nullptr;
};

class UniqueVariant {
 public:
  UniqueVariant() { VariantInit(&value_); }
  ~UniqueVariant() { VariantClear(&value_); }
  UniqueVariant(const UniqueVariant&) = delete;
  UniqueVariant& operator=(const UniqueVariant&) = delete;
  UniqueVariant(UniqueVariant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  UniqueVariant& operator=(UniqueVariant&& other) noexcept {
    if (this != &other) {
      VariantClear(&value_);
      value_ = other.value_;
      VariantInit(&other.value_);
    }
    return *this;
  }
  VARIANT* get() { return &value_; }
  const VARIANT* get() const { return &value_; }
  VARIANT* operator->() { return &value_; }
  const VARIANT* operator->() const { return &value_; }
  // Empties it, releasing what it held, for a call that fills it.
  VARIANT* put() {
    VariantClear(&value_);
    return &value_;
  }
  // Hands what it holds to the caller, who must clear it.
  VARIANT release() {
    VARIANT out = value_;
    VariantInit(&value_);
    return out;
  }

 private:
  VARIANT value_;
};

}  // namespace vorn::platform::win32
