/*
 * Maps a system version to a KINDOFOS number; major and minor are capped at 1000 first. Examples:
 * 6.1 gives 22 on a workstation, 10.0 gives 30 on a workstation and 31 otherwise, and 6.4 gives
 * 26.
 */
#include "builtins/process/os_kind.h"

namespace vorn::builtins::process {

int32_t osKindNumber(uint32_t major, uint32_t minor, bool workstation) {
  const int32_t M = static_cast<int32_t>(major > 1000 ? 1000 : major);
  const int32_t m = static_cast<int32_t>(minor > 1000 ? 1000 : minor);
  // 4.0 gives 11, and 5.1 gives 12 + 1 = 13.
  if (M <= 5) return M + 7 >= 12 ? M + 7 + m : M + 7;
  if (M == 6 && m == 0) return workstation ? 20 : 21;
  if (M == 6 && m == 1) return workstation ? 22 : 21;
  if (M == 6 && m == 2) return workstation ? 23 : 24;
  if (M == 6 && m == 3) return 25;
  if (M <= 9) return (M - 4) * 10 + m + 2;
  const int32_t number = (M - 7) * 10 + m;
  if (number == 30) return workstation ? 30 : 31;
  return number;
}

}  // namespace vorn::builtins::process
