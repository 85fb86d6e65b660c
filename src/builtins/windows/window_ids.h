// The run's window-ID table: a script names a top-level window by a small
// positive number, its 1-based place in the table. A handle keeps the ID it
// first got for the whole run, even after its window is gone; IDs are never
// reused within a run and start at 1 again for the next one. Script threads
// use the table at once, so every operation takes its lock.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>
#include "builtins/dispatch.h"

namespace vorn::builtins {

class WindowIdTable {
 public:
  // The ID of a handle, appended when absent; -1 for the null handle.
  int32_t idOf(uintptr_t handle);
  // The handle stored under an ID, whether or not it is still a window; 0
  // for an ID outside 1..size().
  uintptr_t storedHandle(int64_t id) const;
  int32_t size() const;
  void clear();

 private:
  mutable std::mutex lock_;
  std::vector<uintptr_t> handles_;
};

// The process's table.
WindowIdTable& windowIds();

// ID to handle, strict form: 0 gives the foreground window; an ID outside
// the table or whose window is gone gives 0 (no window).
uintptr_t windowOfId(int64_t id);
// The same, but 0 gives no window (parent lookups).
uintptr_t windowOfIdNoForeground(int64_t id);
// A number that is an ID where the table has it, else a raw window handle
// (MOUSEORG, GETCTLHND, GETALLWIN's parent): -1 names no window, a value up
// to the table's size is an ID (0 the foreground window, unless
// `zeroIsForeground` is false), a larger one a handle if it is a window.
uintptr_t windowOfIdOrHandle(int64_t value, bool zeroIsForeground = true);
// Handle to ID: -1 unless the handle names a window.
int32_t idOfWindow(uintptr_t handle);

// Empties the table for the next run.
void resetWindowIds();

Status idToHandle(BuiltinCall& call, Value& result);  // IDTOHND
Status handleToId(BuiltinCall& call, Value& result);  // HNDTOID

}  // namespace vorn::builtins
