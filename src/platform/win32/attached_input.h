// Joins one thread's input state to another's for a scope: keyboard state,
// focus, cursor and foreground rights are then shared. Detached on every
// path; nothing happens for a thread joined to itself or to none.
#pragma once
#include <windows.h>

namespace vorn::platform::win32 {

class AttachedInput {
 public:
  AttachedInput(DWORD from, DWORD to) : from_(from), to_(to) {
    attached_ = from && to && from != to && AttachThreadInput(from, to, TRUE);
  }
  // The calling thread joined to the thread that owns `window`.
  explicit AttachedInput(HWND window)
      : AttachedInput(GetCurrentThreadId(), window ? GetWindowThreadProcessId(window, nullptr) : 0) {}
  ~AttachedInput() {
    if (attached_) AttachThreadInput(from_, to_, FALSE);
  }
  AttachedInput(const AttachedInput&) = delete;
  AttachedInput& operator=(const AttachedInput&) = delete;

 private:
  DWORD from_, to_;
  bool attached_ = false;
};

}  // namespace vorn::platform::win32
