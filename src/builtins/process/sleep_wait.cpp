/*
 * Implements sleepFor: the part below 100 ms is waited first, then each whole 100 ms as two 50 ms
 * steps, with one pump at the end. For 1.25 s, ms is 1250, the first wait is 50 ms, and 24 steps
 * follow.
 */
#include "builtins/process/sleep_wait.h"

namespace vorn::builtins::process {

namespace {
constexpr uint32_t kStepMs = 50;
constexpr double kLongestMs = 9.0e15;  // beyond this a double no longer counts single milliseconds
}  // namespace

void sleepFor(double seconds, SleepHooks& hooks) {
  if (!(seconds > 0)) {
    hooks.pump();
    return;
  }
  const double requested = seconds * 1000.0;
  const int64_t ms = requested < kLongestMs ? static_cast<int64_t>(requested) : static_cast<int64_t>(kLongestMs);
  if (ms % 100 > 0) hooks.wait(static_cast<uint32_t>(ms % 100));
  // Under 10 ms, the remainder wait already covers the whole span.
  if (ms < 10) {
    if (ms > 0) hooks.pump();
    return;
  }
  const int64_t steps = ms / 100 * 2;
  const uint64_t start = hooks.nowMs();
  for (int64_t counter = 0; counter < steps;) {
    if (hooks.stopRequested()) return;
    hooks.wait(kStepMs);
    if (hooks.paused()) continue;
    // Once more time has passed than requested, the loop ends even with steps left.
    if (static_cast<double>(hooks.nowMs() - start) > static_cast<double>(ms)) break;
    ++counter;
  }
  hooks.pump();
}

}  // namespace vorn::builtins::process
