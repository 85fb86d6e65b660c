/*
 * Pure arithmetic on placements, monitor numbers, path-source choice and ACW wait kinds, with no
 * system calls. compensatedPlacement turns a wanted visible-frame placement into a
 * window-rectangle one, and acwPlacement builds the flags it checks first. The two monitor
 * mappings are inverses of each other.
 */
#include "builtins/windows/window_arithmetic.h"

namespace vorn::builtins::windows {

Placement compensatedPlacement(const Placement& wanted, const ScreenRect& window, const ScreenRect& frame) {
  if (wanted.noMove && wanted.noSize) return wanted;
  // The differences are taken in 64 bits so that extreme rectangles cannot overflow. For example,
  // a window of 816x639 with a frame of 800x631 gives dw 16 and dh 8.
  int64_t dw = int64_t(window.width()) - frame.width(), dh = int64_t(window.height()) - frame.height();
  // If either difference is negative, both are dropped.
  if (dw < 0 || dh < 0) dw = dh = 0;
  auto clamp = [](int64_t v) { return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); };
  Placement out = wanted;
  out.x = clamp(wanted.x - dw / 2);
  // Continuing the example: x moves left by 8, y moves by 8-8=0, width grows by 16 and height by
  // 8. So the top gets dw/2 and the bottom gets the rest of dh.
  out.y = clamp(wanted.y - (dh - dw / 2));
  out.width = clamp(wanted.width + dw);
  out.height = clamp(wanted.height + dh);
  return out;
}

Placement acwPlacement(std::optional<int32_t> x, std::optional<int32_t> y, int32_t width, int32_t height,
                       const ScreenRect& frame) {
  Placement out;
  out.x = x.value_or(0);
  out.y = y.value_or(0);
  out.width = width;
  out.height = height;
  // A missing coordinate makes the whole placement a no move.
  out.noMove = !x || !y || (*x == frame.left && *y == frame.top);
  out.noSize = width <= 0 || height <= 0 || (width == frame.width() && height == frame.height());
  return out;
}

int32_t systemMonitorIndex(int32_t scriptNumber, int32_t primary, int32_t count) {
  if (scriptNumber < 0 || scriptNumber >= count || primary < 0 || primary >= count) return -1;
  if (scriptNumber == 0) return primary;
  // Any number other than 0 skips the primary's slot. With primary 1, script 1 is system 0 and
  // script 2 is system 2.
  return primary < scriptNumber ? scriptNumber : scriptNumber - 1;
}

int32_t scriptMonitorNumber(int32_t systemIndex, int32_t primary, int32_t count) {
  if (systemIndex < 0 || systemIndex >= count || primary < 0 || primary >= count) return -1;
  if (systemIndex == primary) return 0;
  // The inverse: with primary 1, system 0 is script 1 and system 2 is script 2.
  return systemIndex < primary ? systemIndex + 1 : systemIndex;
}

bool is64BitProcess(bool systemIs64Bit, bool processEmulated) { return systemIs64Bit && !processEmulated; }

PathSource pathSource(bool systemIs64Bit, bool processEmulated) {
  return is64BitProcess(systemIs64Bit, processEmulated) ? PathSource::ManagementQuery : PathSource::Module;
}

AcwWait acwWaitKind(int64_t remainingMs) {
  if (remainingMs > 0) return AcwWait::Sleep;
  // For example, -9 yields and -10 does not wait at all.
  return remainingMs >= -9 ? AcwWait::Yield : AcwWait::None;
}

}  // namespace vorn::builtins::windows
