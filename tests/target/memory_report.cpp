// The program's committed memory, for tests that must leave none behind
// in it (memory_report.h).
#include "memory_report.h"
#include <psapi.h>

namespace vorn::target {

std::string memoryReport() {
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  // Single committed pages reserved alone: what another process's
  // VirtualAllocEx of one page leaves here.
  size_t pages = 0;
  MEMORY_BASIC_INFORMATION info = {};
  for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;
       at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE && info.BaseAddress == info.AllocationBase &&
        info.RegionSize == 4096 && info.Protect == PAGE_READWRITE) {
      MEMORY_BASIC_INFORMATION rest = {};
      const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
      if (VirtualQuery(next, &rest, sizeof rest) == sizeof rest && rest.AllocationBase != info.AllocationBase) ++pages;
      else if (rest.State == MEM_RESERVE && rest.AllocationBase == info.AllocationBase) ++pages;
    }
    if (info.RegionSize == 0) break;
  }
  return "memory private=" + std::to_string(counters.PrivateUsage / 1024) + "K single_pages=" + std::to_string(pages);
}

}  // namespace vorn::target
