/*
 * Finds a window in one enumeration pass with no waiting. searchWindow snapshots the top-level
 * windows and matches the upper-cased title and class against them, also handing the matcher the
 * current foreground window. When a child title is given, it snapshots the found window's
 * descendants and matches that title there. findVisibleWindowOfProcess snapshots with each
 * window's process read and returns the handle findOfProcess picks. Both return 0 when nothing
 * matches.
 */
#include "builtins/windows/window_search.h"
#include "builtins/windows/window_system.h"
#include "platform/text_map.h"
#include "platform/window_handles.h"

namespace vorn::builtins::windows {

uintptr_t searchWindow(TextView title, TextView cls, std::optional<TextView> childTitle, const RunServices& services,
                       const std::function<bool()>& stop) {
  Snapshot windows;
  takeSnapshot(0, services, stop, windows);
  // The foreground handle is read once and serves both the top-level and the child match.
  const uintptr_t foreground = platform::foregroundWindowHandle();
  const int32_t hit = findTopLevel(windows, foreground, TitleQuery(platform::upperCaseSameLength(title)),
                                   platform::upperCaseSameLength(cls));
  // A negative index from the matcher means no match, which becomes the no-window result 0.
  if (hit < 0) return 0;
  const uintptr_t top = windows[size_t(hit)].handle;
  if (!childTitle) return top;
  Snapshot children;
  takeSnapshot(top, services, stop, children);
  const int32_t child = findChild(children, foreground, TitleQuery(platform::upperCaseSameLength(*childTitle)));
  return child < 0 ? 0 : children[size_t(child)].handle;
}

uintptr_t findVisibleWindowOfProcess(uint32_t process, const RunServices& services) {
  Snapshot windows;
  // No stop function is given here, and the trailing true asks for each window's process.
  takeSnapshot(0, services, {}, windows, true);
  const int32_t hit = findOfProcess(windows, process);
  return hit < 0 ? 0 : windows[size_t(hit)].handle;
}

}  // namespace vorn::builtins::windows
