// An operating-system thread with an explicit stack size, for script
// threads: the main thread's large stack reserve would be every thread's
// default, and 64 of those do not fit a 32-bit address space.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn::platform {

class NativeThread {
 public:
  using Entry = void (*)(void* argument);
  NativeThread() = default;
  ~NativeThread();  // joins a thread still running
  NativeThread(const NativeThread&) = delete;
  NativeThread& operator=(const NativeThread&) = delete;

  // False when the system refused the thread.
  bool start(Entry entry, void* argument, size_t stackBytes);
  void join();
  bool joinable() const { return handle_ != 0; }
  // 0 idle, 1 lowest, 2 below normal, 3 normal, 4 above normal, 5 highest.
  // False when the system refused (or has no such levels).
  bool setPriority(int level);

 private:
  uintptr_t handle_ = 0;
};

// COM for the calling thread, in the multi-threaded apartment, for as long
// as the object lives (nothing on the host build).
class ThreadComScope {
 public:
  ThreadComScope();
  ~ThreadComScope();
  ThreadComScope(const ThreadComScope&) = delete;
  ThreadComScope& operator=(const ThreadComScope&) = delete;

 private:
  bool initialised_ = false;
};

}  // namespace vorn::platform
