/*
 * WindowFromPoint gives the deepest window at the point, and climbToTopLevel walks up from it with
 * GetParent, a cached sorted list of visible top-level windows, and an empty visible frame as its
 * stop signs.
 */
#include "builtins/windows/point_window.h"
#include <windows.h>
#include <algorithm>
#include <mutex>
#include <vector>
#include "builtins/windows/window_geometry.h"

namespace vorn::builtins::windows {

namespace {

// Handles of the visible top-level windows, taken again when older than a
// second: a climb per mouse event must not enumerate every window.
class VisibleTopLevelCache {
 public:
  bool contains(uintptr_t window) {
    std::lock_guard lock(mutex_);
    const ULONGLONG now = GetTickCount64();
    // Refreshed when never taken or older than 1000 ms, so a window shown within the last second
    // may be missing until the next refresh.
    if (!taken_ || now - takenAt_ > 1000) refresh(now);
    return std::binary_search(windows_.begin(), windows_.end(), window);
  }

 private:
  void refresh(ULONGLONG now) {
    windows_.clear();
    EnumWindows(addIfVisible, reinterpret_cast<LPARAM>(&windows_));
    // Sorted so contains can binary search.
    std::sort(windows_.begin(), windows_.end());
    taken_ = true;
    takenAt_ = now;
  }

  static BOOL CALLBACK addIfVisible(HWND window, LPARAM list) {
    if (IsWindowVisible(window))
      reinterpret_cast<std::vector<uintptr_t>*>(list)->push_back(reinterpret_cast<uintptr_t>(window));
    return TRUE;
  }

  std::mutex mutex_;
  std::vector<uintptr_t> windows_;
  bool taken_ = false;
  ULONGLONG takenAt_ = 0;
};

VisibleTopLevelCache& visibleTopLevel() {
  // One cache for all threads; its mutex guards each check and refresh.
  static VisibleTopLevelCache cache;
  return cache;
}

}  // namespace

uintptr_t topLevelWindowAt(int32_t x, int32_t y) {
  const HWND start = WindowFromPoint(POINT{x, y});
  if (!start) return 0;
  const WindowClimb climb{
      [](uintptr_t w) { return reinterpret_cast<uintptr_t>(GetParent(reinterpret_cast<HWND>(w))); },
      [](uintptr_t w) { return visibleTopLevel().contains(w); },
      [](uintptr_t w) { return visibleFrame(w).empty(); },
  };
  return climbToTopLevel(reinterpret_cast<uintptr_t>(start), climb);
}

}  // namespace vorn::builtins::windows
