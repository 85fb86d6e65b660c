// The system's version and processor load, for KINDOFOS and CPUUSERATE.
#pragma once
#include <cstdint>

namespace vorn::platform {

struct OsVersion {
  bool known = false;  // false on the host build
  uint32_t major = 0, minor = 0, build = 0, platformId = 0;
  bool workstation = true;
  bool wow64 = false;  // a 32-bit process on 64-bit Windows
};

// The real version (not the compatibility one a manifest-less program gets).
OsVersion osVersion();

// Processor times since start-up in 100 ns units: idle, and all (kernel
// including idle, plus user). False when the system cannot tell.
bool processorTimes(uint64_t& idle, uint64_t& total);

}  // namespace vorn::platform
