// Owners of Win32 resources: each closes, frees or destroys what it holds
// exactly once, on every path, and hands it on only by moving. A resource
// type is one traits struct naming its empty values and its release call.
#pragma once
#include <windows.h>
#include <utility>

namespace vorn::platform::win32 {

template <typename Traits>
class UniqueResource {
 public:
  using Handle = typename Traits::Handle;

  UniqueResource() = default;
  explicit UniqueResource(Handle handle) : handle_(handle) {}
  ~UniqueResource() { reset(); }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  UniqueResource(UniqueResource&& other) noexcept : handle_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Handle get() const { return handle_; }
  explicit operator bool() const { return Traits::valid(handle_); }
  // Gives the handle up without releasing it.
  Handle release() { return std::exchange(handle_, Traits::empty()); }
  void reset(Handle handle = Traits::empty()) {
    Handle old = std::exchange(handle_, handle);
    if (Traits::valid(old)) Traits::release(old);
  }
  // For calls that return a handle through a pointer: what was held is
  // released first.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::empty();
};

// Kernel objects: processes, threads, events, mutexes, files, pipes. Both
// null and INVALID_HANDLE_VALUE mean none (CreateFileW gives the second).
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle empty() { return nullptr; }
  static bool valid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void release(Handle h) { CloseHandle(h); }
};
using UniqueHandle = UniqueResource<KernelHandleTraits>;

struct ModuleTraits {
  using Handle = HMODULE;
  static Handle empty() { return nullptr; }
  static bool valid(Handle h) { return h != nullptr; }
  static void release(Handle h) { FreeLibrary(h); }
};
using UniqueModule = UniqueResource<ModuleTraits>;

// Fonts, brushes, pens, bitmaps, regions.
template <typename Object>
struct GdiTraits {
  using Handle = Object;
  static Handle empty() { return nullptr; }
  static bool valid(Handle h) { return h != nullptr; }
  static void release(Handle h) { DeleteObject(h); }
};
template <typename Object>
using UniqueGdi = UniqueResource<GdiTraits<Object>>;
using UniqueFont = UniqueGdi<HFONT>;
using UniqueBitmap = UniqueGdi<HBITMAP>;
using UniqueBrush = UniqueGdi<HBRUSH>;

// A memory DC of our own (CreateCompatibleDC).
struct CreatedDcTraits {
  using Handle = HDC;
  static Handle empty() { return nullptr; }
  static bool valid(Handle h) { return h != nullptr; }
  static void release(Handle h) { DeleteDC(h); }
};
using UniqueDc = UniqueResource<CreatedDcTraits>;

struct WindowTraits {
  using Handle = HWND;
  static Handle empty() { return nullptr; }
  static bool valid(Handle h) { return h != nullptr; }
  static void release(Handle h) { DestroyWindow(h); }
};
using UniqueWindow = UniqueResource<WindowTraits>;

// A hook of SetWindowsHookExW, removed on the thread that installed it.
struct HookTraits {
  using Handle = HHOOK;
  static Handle empty() { return nullptr; }
  static bool valid(Handle h) { return h != nullptr; }
  static void release(Handle h) { UnhookWindowsHookEx(h); }
};
using UniqueHook = UniqueResource<HookTraits>;

// A window's DC borrowed with GetDC (null: the screen's), given back with
// ReleaseDC to the same window.
class WindowDc {
 public:
  explicit WindowDc(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// A mutex this process created owning it: released, then closed.
class OwnedMutex {
 public:
  OwnedMutex() = default;
  // Creates (or opens) the named mutex asking to own it. `alreadyExisted`
  // tells whether another process had created it: then it is not owned.
  bool create(const wchar_t* name, bool& alreadyExisted) {
    handle_.reset(CreateMutexW(nullptr, TRUE, name));
    alreadyExisted = handle_ && GetLastError() == ERROR_ALREADY_EXISTS;
    owned_ = handle_ && !alreadyExisted;
    return static_cast<bool>(handle_);
  }
  ~OwnedMutex() { reset(); }
  OwnedMutex(const OwnedMutex&) = delete;
  OwnedMutex& operator=(const OwnedMutex&) = delete;
  void reset() {
    if (owned_) ReleaseMutex(handle_.get());
    owned_ = false;
    handle_.reset();
  }
  HANDLE get() const { return handle_.get(); }

 private:
  UniqueHandle handle_;
  bool owned_ = false;
};

}  // namespace vorn::platform::win32
