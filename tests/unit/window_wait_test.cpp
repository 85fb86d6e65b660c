// GETID's wait budgets and attempt loop on a fake clock, and the placement
// and monitor arithmetic of ACW, STATUS and MONITOR.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "builtins/windows/getid_wait.h"
#include "builtins/windows/window_arithmetic.h"

namespace vorn::builtins::windows {
namespace {

TEST(GetidWait, SecondsToMilliseconds) {
  const struct {
    double seconds;
    int64_t ms;
  } cases[] = {
      {0, 0}, {1, 1000}, {0.005, 5}, {0.0004, 1}, {1e-300, 1}, {-1, -1000}, {-0.0004, 0}, {2.9999, 2999},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), int64_t(9.0e15)},
      {-std::numeric_limits<double>::infinity(), -int64_t(9.0e15)},
      {1e300, int64_t(9.0e15)},
  };
  for (const auto& c : cases) EXPECT_EQ(waitMilliseconds(c.seconds), c.ms) << c.seconds;
}

TEST(GetidWait, BudgetByWait) {
  const struct {
    int64_t waitMs;
    bool same, recent;
    bool endless;
    int64_t limit;
    int32_t attempts;
  } cases[] = {
      {-1, false, false, true, 100, 10},
      {-1000, true, true, true, 100, 10},
      {5, false, false, false, 5, 1},
      {3000, true, true, false, 3000, 1},
      {0, false, false, false, 800, 20},
      {0, false, true, false, 8000, 40},
      {0, true, false, false, 100, 10},
      {0, true, true, false, 100, 10},  // the same title again: no longer wait
  };
  for (const auto& c : cases) {
    const GetidBudget b = chooseBudget(c.waitMs, c.same, c.recent);
    EXPECT_EQ(b.endless, c.endless) << c.waitMs;
    EXPECT_EQ(b.limitMs, c.limit) << c.waitMs;
    EXPECT_EQ(b.attempts, c.attempts) << c.waitMs;
  }
}

// A clock that moves only when the loop pauses (or a search takes time).
class FakeSearch : public GetidLoopHooks {
 public:
  int32_t hitAt = 0;         // the attempt that finds the window, 0 never
  int32_t stopAt = 0;        // shouldEnd turns true before this attempt
  uint64_t slowPauseMs = 0, searchMs = 0;  // added to what the loop asks
  uint64_t now = 1000;
  int32_t attempts = 0, pauses = 0;

  bool shouldEnd() override { return stopAt && attempts + 1 >= stopAt; }
  uintptr_t attempt() override {
    ++attempts;
    now += searchMs;
    return attempts == hitAt ? 0x1234 : 0;
  }
  void pause(uint32_t ms) override {
    ++pauses;
    now += ms + slowPauseMs;
  }
  uint64_t nowMs() override { return now; }
};

TEST(GetidWait, ShortWaitMakesOneAttempt) {
  FakeSearch search;
  const GetidOutcome out = searchWithBudget(chooseBudget(5, false, false), search);
  EXPECT_EQ(out.attempts, 1);
  EXPECT_EQ(search.pauses, 0);
  EXPECT_EQ(out.window, 0u);
}

TEST(GetidWait, LoopEndsWhenBothAttemptsAndTimeAreSpent) {
  struct {
    int64_t waitMs;
    bool same, recent;
    uint64_t slowPauseMs, searchMs;
    int32_t attempts;
  } cases[] = {
      {0, false, false, 0, 0, 40},    // 800 ms at 20 ms a pause outlasts 20 attempts
      {0, false, false, 80, 0, 20},   // slow pauses: the attempts are the limit
      {0, false, true, 0, 0, 120},    // 8 s: 50 attempts in the first second, then one per 100 ms
      {0, true, false, 0, 0, 10},
      {20, false, false, 0, 0, 1},    // one pause reaches the 20 ms limit
      {50, false, false, 0, 0, 3},
      {1000, false, false, 0, 480, 2},   // slow searches count against the limit
      {10000, false, false, 0, 0, 140},  // a long wait pauses longer after its first second
  };
  for (const auto& c : cases) {
    FakeSearch search;
    search.slowPauseMs = c.slowPauseMs;
    search.searchMs = c.searchMs;
    const GetidOutcome out = searchWithBudget(chooseBudget(c.waitMs, c.same, c.recent), search);
    EXPECT_EQ(out.attempts, c.attempts) << c.waitMs << " " << c.slowPauseMs;
    EXPECT_EQ(out.window, 0u);
    EXPECT_FALSE(out.ended);
  }
}

TEST(GetidWait, HitEndsTheLoop) {
  FakeSearch search;
  search.hitAt = 3;
  const GetidOutcome out = searchWithBudget(chooseBudget(-1, false, false), search);
  EXPECT_EQ(out.window, 0x1234u);
  EXPECT_EQ(out.attempts, 3);
  EXPECT_EQ(search.pauses, 2);
}

TEST(GetidWait, StopEndsAnEndlessWait) {
  FakeSearch search;
  search.stopAt = 500;
  const GetidOutcome out = searchWithBudget(chooseBudget(-1, false, false), search);
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(out.window, 0u);
  EXPECT_EQ(out.attempts, 499);
}

TEST(GetidWait, StopBeforeTheFirstAttemptSearchesNothing) {
  FakeSearch search;
  search.stopAt = 1;
  search.hitAt = 1;
  const GetidOutcome out = searchWithBudget(chooseBudget(0, false, false), search);
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(search.attempts, 0);
}

TEST(FramePlacement, BordersAddedAroundTheFrame) {
  const struct {
    Placement wanted;
    ScreenRect window, frame;
    Placement placed;
  } cases[] = {
      // no borders known (the frame is the window rectangle)
      {{10, 20, 300, 200}, {0, 0, 100, 100}, {0, 0, 100, 100}, {10, 20, 300, 200}},
      // 7 px invisible borders left, right and bottom
      {{10, 20, 300, 200}, {93, 100, 307, 307}, {100, 100, 300, 300}, {3, 20, 314, 207}},
      // an odd width difference: halves truncate toward zero
      {{0, 0, 50, 50}, {0, 0, 105, 104}, {2, 0, 102, 100}, {-2, -2, 55, 54}},
      // a frame larger than the window: nothing added
      {{10, 20, 300, 200}, {0, 0, 100, 100}, {-5, -5, 105, 105}, {10, 20, 300, 200}},
      {{10, 20, 300, 200}, {0, 0, 120, 100}, {0, 0, 100, 110}, {10, 20, 300, 200}},
      // both flags: as given
      {{10, 20, 300, 200, true, true}, {93, 100, 307, 307}, {100, 100, 300, 300}, {10, 20, 300, 200, true, true}},
      // far off screen: no overflow
      {{-1000000000, 1000000000, 2147483647, 1}, {0, 0, 14, 7}, {7, 0, 14, 0},
       {-1000000003, 999999996, 2147483647, 8}},
  };
  for (const auto& c : cases) {
    const Placement p = compensatedPlacement(c.wanted, c.window, c.frame);
    EXPECT_EQ(p.x, c.placed.x);
    EXPECT_EQ(p.y, c.placed.y);
    EXPECT_EQ(p.width, c.placed.width);
    EXPECT_EQ(p.height, c.placed.height);
    EXPECT_EQ(p.noMove, c.placed.noMove);
    EXPECT_EQ(p.noSize, c.placed.noSize);
  }
}

TEST(FramePlacement, AcwFlags) {
  const ScreenRect frame{100, 50, 400, 350};  // 300 x 300
  const struct {
    std::optional<int32_t> x, y;
    int32_t width, height;
    bool noMove, noSize;
  } cases[] = {
      {10, 20, 0, 0, false, true},               // move only
      {std::nullopt, std::nullopt, 200, 100, true, false},  // resize only
      {10, std::nullopt, 200, 100, true, false},  // one coordinate is none
      {100, 50, 300, 300, true, true},            // already there
      {100, 50, 300, 301, true, false},
      {10, 20, -5, 100, false, true},
      {10, 20, 100, 0, false, true},
  };
  for (const auto& c : cases) {
    const Placement p = acwPlacement(c.x, c.y, c.width, c.height, frame);
    EXPECT_EQ(p.noMove, c.noMove) << c.width << "x" << c.height;
    EXPECT_EQ(p.noSize, c.noSize) << c.width << "x" << c.height;
  }
}

TEST(FramePlacement, AcwWaitAfterCredit) {
  EXPECT_EQ(acwWaitKind(500), AcwWait::Sleep);
  EXPECT_EQ(acwWaitKind(1), AcwWait::Sleep);
  EXPECT_EQ(acwWaitKind(0), AcwWait::Yield);
  EXPECT_EQ(acwWaitKind(-9), AcwWait::Yield);
  EXPECT_EQ(acwWaitKind(-10), AcwWait::None);
}

TEST(MonitorNumbers, PrimaryFirst) {
  // {script number, primary's system index, count, system index}
  const int32_t cases[][4] = {
      {0, 0, 1, 0}, {1, 0, 1, -1},
      {0, 0, 3, 0}, {1, 0, 3, 1}, {2, 0, 3, 2},
      {0, 1, 3, 1}, {1, 1, 3, 0}, {2, 1, 3, 2},
      {0, 2, 3, 2}, {1, 2, 3, 0}, {2, 2, 3, 1},
      {-1, 0, 3, -1}, {3, 0, 3, -1}, {0, -1, 3, -1}, {0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    const int32_t index = systemMonitorIndex(c[0], c[1], c[2]);
    EXPECT_EQ(index, c[3]) << c[0] << " " << c[1] << " " << c[2];
    if (index >= 0) {
      EXPECT_EQ(scriptMonitorNumber(index, c[1], c[2]), c[0]);
    }
  }
}

TEST(ProcessPath, SourceByBitness) {
  EXPECT_EQ(pathSource(false, false), PathSource::Module);  // a 32-bit system
  EXPECT_EQ(pathSource(true, true), PathSource::Module);    // a 32-bit process on a 64-bit one
  EXPECT_EQ(pathSource(true, false), PathSource::ManagementQuery);
  EXPECT_FALSE(is64BitProcess(false, false));
  EXPECT_TRUE(is64BitProcess(true, false));
}

}  // namespace
}  // namespace vorn::builtins::windows
