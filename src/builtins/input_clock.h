// The input-time credit of the main script thread: how many milliseconds
// passed between the end of the previous general built-in (or the start of
// the run, a user function or an event handler) and the start of this one.
// Window and input functions use it to shorten their own waits. Script
// threads neither read nor set it.
#pragma once
#include <cstdint>

namespace vorn::builtins {

class InputClock {
 public:
  // The run, a user function or an event handler starts.
  void mark(uint64_t nowMs) { mark_ = nowMs; }
  // A general built-in starts: the credit is the time since the mark,
  // 0 to 999 (a clock that went back counts as 0).
  void startCall(uint64_t nowMs) {
    credit_ = nowMs <= mark_ ? 0 : nowMs - mark_ >= 1000 ? 999 : int32_t(nowMs - mark_);
  }
  int32_t credit() const { return credit_; }

 private:
  uint64_t mark_ = 0;
  int32_t credit_ = 0;
};

}  // namespace vorn::builtins
