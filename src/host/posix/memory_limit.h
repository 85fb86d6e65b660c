// vorn.exe is a 32-bit process: a script that takes more than about 2 GB
// fails there with "Out of memory". vorn-cli holds a run to the same amount
// by default, so a runaway script (a large array in an endless recursion,
// a text doubled without end) ends with that script error too instead of
// taking the machine's memory.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn::host {

constexpr uint64_t kDefaultMemoryLimitMb = 2048;

// The megabytes of an option value: a whole number, 0 for no limit.
std::optional<uint64_t> parseMemoryLimit(std::string_view text);

// Holds the process's writable memory (heap, thread stacks) to `megabytes`
// from now on, so an allocation past it throws std::bad_alloc; 0 leaves the
// system's limit. A build under a sanitizer (address, thread, memory) is
// left unlimited: its shadow memory alone is far larger. False when the
// system refused.
bool limitMemory(uint64_t megabytes);

}  // namespace vorn::host
