// The thread's stack reservation, found from the region that holds a local
// variable; the guard pages at its low end lie inside the margin callers
// keep.
#include "platform/stack_bounds.h"
#include <windows.h>

namespace vorn::platform {

namespace {

uintptr_t lookUpLowLimit() {
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(&region, &region, sizeof region) == 0) return 0;
  return reinterpret_cast<uintptr_t>(region.AllocationBase);
}

}  // namespace

uintptr_t stackLowLimit() {
  thread_local uintptr_t low = lookUpLowLimit();
  return low;
}

}  // namespace vorn::platform
