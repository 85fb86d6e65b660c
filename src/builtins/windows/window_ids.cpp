/*
 * Keeps the process-wide handle-to-ID table and the lookups built on it. idOf looks for a handle
 * under the lock and appends it when absent, so a handle's ID is its position plus one. The
 * lookups re-check each stored handle with the platform, so a gone window reads as 0 rather than
 * as its stale handle. IDTOHND and HNDTOID are thin built-ins over these lookups.
 */
#include "builtins/windows/window_ids.h"
#include "platform/window_handles.h"

namespace vorn::builtins {

int32_t WindowIdTable::idOf(uintptr_t handle) {
  // The null handle gets -1 and is never stored, so ID 1 is always a real handle.
  if (handle == 0) return -1;
  std::lock_guard<std::mutex> guard(lock_);
  // A linear scan under the lock; a new handle gets the new size as its ID.
  for (size_t i = 0; i < handles_.size(); ++i)
    if (handles_[i] == handle) return static_cast<int32_t>(i + 1);
  handles_.push_back(handle);
  return static_cast<int32_t>(handles_.size());
}

uintptr_t WindowIdTable::storedHandle(int64_t id) const {
  std::lock_guard<std::mutex> guard(lock_);
  // IDs of 0, negative, or past the end give 0.
  if (id < 1 || id > static_cast<int64_t>(handles_.size())) return 0;
  return handles_[static_cast<size_t>(id - 1)];
}

int32_t WindowIdTable::size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int32_t>(handles_.size());
}

void WindowIdTable::clear() {
  std::lock_guard<std::mutex> guard(lock_);
  handles_.clear();
}

WindowIdTable& windowIds() {
  static WindowIdTable table;
  return table;
}

uintptr_t windowOfIdNoForeground(int64_t id) {
  uintptr_t handle = windowIds().storedHandle(id);
  // A stored handle whose window is gone reads as no window.
  return platform::isWindowHandle(handle) ? handle : 0;
}

uintptr_t windowOfId(int64_t id) { return id == 0 ? platform::foregroundWindowHandle() : windowOfIdNoForeground(id); }

uintptr_t windowOfIdOrHandle(int64_t value, bool zeroIsForeground) {
  if (value == -1) return 0;
  // A value up to the table size is an ID. With five entries, 5 is an ID and 6 is a raw handle.
  if (value <= windowIds().size()) return zeroIsForeground ? windowOfId(value) : windowOfIdNoForeground(value);
  // Values wider than a pointer name no window.
  if (static_cast<uint64_t>(value) > static_cast<uint64_t>(UINTPTR_MAX)) return 0;
  const uintptr_t handle = static_cast<uintptr_t>(value);
  return platform::isWindowHandle(handle) ? handle : 0;
}

int32_t idOfWindow(uintptr_t handle) { return platform::isWindowHandle(handle) ? windowIds().idOf(handle) : -1; }

void resetWindowIds() { windowIds().clear(); }

Status idToHandle(BuiltinCall& call, Value& result) {
  // The handle is returned as a number, not an integer value.
  result = Value::number(static_cast<double>(windowOfId(call.integer(0))));
  return Status::ok();
}

Status handleToId(BuiltinCall& call, Value& result) {
  // Handles are 32-bit values; anything outside that range names no window.
  const int64_t raw = call.integer(0);
  // Zero, negative and too-wide values all become handle 0.
  const uintptr_t handle = raw > 0 && static_cast<uint64_t>(raw) <= static_cast<uint64_t>(UINTPTR_MAX) ? static_cast<uintptr_t>(raw) : 0;
  result = Value::integer(idOfWindow(handle));
  return Status::ok();
}

}  // namespace vorn::builtins
