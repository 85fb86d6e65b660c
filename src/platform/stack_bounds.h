// How much native stack the running thread has left: deep script recursion
// must end in a script error before the thread's stack runs out.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn::platform {

// The lowest usable address of the calling thread's stack (stacks grow
// down), or 0 when the system cannot tell. Looked up once per thread.
uintptr_t stackLowLimit();

// Bytes between the caller's frame and the low limit; SIZE_MAX when the
// limit is unknown.
inline size_t stackRemaining() {
  uintptr_t low = stackLowLimit();
  auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (low == 0 || here <= low) return low == 0 ? SIZE_MAX : 0;
  return here - low;
}

}  // namespace vorn::platform
