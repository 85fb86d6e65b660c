// The run's memory limit through RLIMIT_DATA: it counts what a process
// writes to (heap, anonymous mappings, thread stacks) but not the address
// space the allocator only reserves, which a 64-bit glibc reserves in 64 MB
// pieces per thread and a 32-bit Windows process does not.
#include "host/posix/memory_limit.h"
#include <sys/resource.h>
#include <charconv>

// Address and thread sanitizers map terabytes of shadow memory as they go.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORN_SHADOW_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VORN_SHADOW_MEMORY 1
#endif
#endif

namespace vorn::host {

std::optional<uint64_t> parseMemoryLimit(std::string_view text) {
  uint64_t megabytes = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
  // Past a million terabytes the bytes would not fit 64 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || megabytes > (uint64_t(1) << 40))
    return std::nullopt;
  return megabytes;
}

bool limitMemory(uint64_t megabytes) {
#ifdef VORN_SHADOW_MEMORY
  (void)megabytes;
  return true;
#else
  if (megabytes == 0) return true;
  rlimit limit{};
  if (getrlimit(RLIMIT_DATA, &limit) != 0) return false;
  rlim_t bytes = rlim_t(megabytes) << 20;
  if (limit.rlim_max != RLIM_INFINITY && bytes > limit.rlim_max) bytes = limit.rlim_max;
  limit.rlim_cur = bytes;
  return setrlimit(RLIMIT_DATA, &limit) == 0;
#endif
}

}  // namespace vorn::host
