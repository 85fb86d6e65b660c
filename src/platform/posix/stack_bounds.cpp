// The thread's stack from pthread attributes (for the main thread glibc
// reports the stack rlimit).
#include "platform/stack_bounds.h"
#include <pthread.h>

namespace vorn::platform {

namespace {

uintptr_t lookUpLowLimit() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* address = nullptr;
  size_t size = 0;
  int status = pthread_attr_getstack(&attributes, &address, &size);
  pthread_attr_destroy(&attributes);
  if (status != 0) return 0;
  return reinterpret_cast<uintptr_t>(address);
}

}  // namespace

uintptr_t stackLowLimit() {
  thread_local uintptr_t low = lookUpLowLimit();
  return low;
}

}  // namespace vorn::platform
