/*
 * Walks parent links from a start window toward the window the user sees framed; the system
 * questions come in as functions, so the walk itself needs no window system.
 */
#include "builtins/windows/point_window.h"

namespace vorn::builtins::windows {

namespace {
constexpr int kMaxClimb = 100;
}

uintptr_t climbToTopLevel(uintptr_t start, const WindowClimb& climb) {
  uintptr_t window = start;
  for (int step = 0; window && step < kMaxClimb; ++step) {
    if (climb.isVisibleTopLevel(window)) break;
    const uintptr_t parent = climb.parentOf(window);
    if (!parent || climb.frameIsEmpty(parent)) break;
    window = parent;
  }
  return window;
}

}  // namespace vorn::builtins::windows
