// KINDOFOS: the number that names the system, from its version.
#pragma once
#include <cstdint>

namespace vorn::builtins::process {

int32_t osKindNumber(uint32_t major, uint32_t minor, bool workstation);

}  // namespace vorn::builtins::process
