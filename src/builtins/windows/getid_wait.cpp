/*
 * Turns GETID's wait argument into a budget and runs the attempt loop on it. waitMilliseconds
 * converts seconds, chooseBudget picks the budget, and searchWithBudget attempts and pauses
 * through the hooks until a hit, a stop or a spent budget.
 */
#include "builtins/windows/getid_wait.h"
#include <cmath>

namespace vorn::builtins::windows {

int64_t waitMilliseconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  const double ms = std::trunc(seconds * 1000.0);
  constexpr double kLimit = 9.0e15;  // far past any wait, still exact
  if (ms >= kLimit) return int64_t(kLimit);
  if (ms <= -kLimit) return -int64_t(kLimit);
  const int64_t out = static_cast<int64_t>(ms);
  // Example: 0.0004 s truncates to 0 and becomes 1 ms, so it still counts as a wait and does not
  // pick the zero-wait budgets.
  return out == 0 && seconds > 0 ? 1 : out;
}

GetidBudget chooseBudget(int64_t waitMs, bool sameTitle, bool recent) {
  if (waitMs < 0) return {true, 100, 10};
  if (waitMs > 0) return {false, waitMs, 1};
  if (sameTitle) return {false, 100, 10};
  return recent ? GetidBudget{false, 8000, 40} : GetidBudget{false, 800, 20};
}

uint32_t pauseAfter(uint64_t elapsedMs) { return elapsedMs < 1000 ? 20 : 100; }

GetidOutcome searchWithBudget(const GetidBudget& budget, GetidLoopHooks& hooks) {
  GetidOutcome out;
  const uint64_t start = hooks.nowMs();
  for (;;) {
    if (hooks.shouldEnd()) {
      out.ended = true;
      return out;
    }
    out.window = hooks.attempt();
    ++out.attempts;
    if (out.window || budget.singleShot()) return out;
    hooks.pause(pauseAfter(hooks.nowMs() - start));
    const uint64_t elapsed = hooks.nowMs() - start;
    const bool attemptsLeft = out.attempts < budget.attempts;
    const bool timeLeft = elapsed < static_cast<uint64_t>(budget.limitMs);
    // A finite budget ends only when attempts and time are both spent; an endless one ends only on
    // a hit or a stop.
    if (!budget.endless && !attemptsLeft && !timeLeft) return out;
  }
}

}  // namespace vorn::builtins::windows
