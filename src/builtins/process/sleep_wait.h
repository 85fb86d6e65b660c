// SLEEP's wait: steps of about 50 ms that pump the program's messages,
// checking for a stop before each step, so a stop ends the wait within one
// step. The wait ends by counting steps or by the wall clock, whichever is
// first; while the run is paused the count stands still.
#pragma once
#include <cstdint>

namespace vorn::builtins::process {

class SleepHooks {
 public:
  virtual ~SleepHooks() = default;
  virtual void wait(uint32_t ms) = 0;  // at least ms, pumping meanwhile
  virtual void pump() = 0;
  virtual uint64_t nowMs() = 0;
  virtual bool stopRequested() = 0;
  virtual bool paused() = 0;
};

// Waits `seconds`. Zero, negative and NaN only pump once; a span too large
// to count in milliseconds waits until a stop.
void sleepFor(double seconds, SleepHooks& hooks);

}  // namespace vorn::builtins::process
