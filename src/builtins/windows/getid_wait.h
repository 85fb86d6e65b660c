// How long GETID keeps looking: the budget its wait argument chooses and
// the loop of attempts, over hooks so a fake clock drives it in tests.
#pragma once
#include <cstdint>

namespace vorn::builtins::windows {

// Seconds to milliseconds, truncated; a positive wait that truncates to 0
// is 1 ms. NaN is no wait (0); spans past the counter are clamped.
int64_t waitMilliseconds(double seconds);

struct GetidBudget {
  bool endless = false;
  int64_t limitMs = 0;
  int32_t attempts = 0;
  // One attempt and nothing to wait for: the loop never sleeps.
  bool singleShot() const { return !endless && attempts <= 1 && limitMs <= 10; }
};

// `sameTitle`: the thread searched this title last time; `recent`: input
// that may open a window happened since the last search.
GetidBudget chooseBudget(int64_t waitMs, bool sameTitle, bool recent);

class GetidLoopHooks {
 public:
  virtual ~GetidLoopHooks() = default;
  virtual bool shouldEnd() = 0;     // stop request, thread quit
  virtual uintptr_t attempt() = 0;  // one search; 0 for no hit
  virtual void pause(uint32_t ms) = 0;  // between attempts, pumping
  virtual uint64_t nowMs() = 0;
};

struct GetidOutcome {
  uintptr_t window = 0;
  int32_t attempts = 0;  // searches made
  bool ended = false;    // a stop ended the wait
};

// The pause after an attempt: 20 ms for the first second of a wait, then
// 100 ms, so a long wait costs little processor time while a window that
// shows up soon is still found soon.
uint32_t pauseAfter(uint64_t elapsedMs);

GetidOutcome searchWithBudget(const GetidBudget& budget, GetidLoopHooks& hooks);

}  // namespace vorn::builtins::windows
