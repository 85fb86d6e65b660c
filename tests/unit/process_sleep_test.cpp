// SLEEP: the stepping of the wait over a scripted clock, and the real wait's
// lower bound and its end on a stop from another thread.
#include <atomic>
#include <cmath>
#include <limits>
#include <chrono>
#include <thread>
#include "builtins/process/sleep_wait.h"
#include "builtins_fixture.h"
#include "values/run_control.h"
#include "language_guard.h"

namespace vorn::testing {
namespace {

using builtins::process::SleepHooks;

// A clock that moves only when the wait sleeps; records what happened.
class ScriptedHooks : public SleepHooks {
 public:
  void wait(uint32_t ms) override {
    waits.push_back(ms);
    now += ms + lag;
    if (pauseAfter >= 0 && static_cast<int>(waits.size()) == pauseAfter) pausedSteps = pauseLength;
  }
  void pump() override { ++pumps; }
  uint64_t nowMs() override { return now; }
  bool stopRequested() override { return stopAfter >= 0 && static_cast<int>(waits.size()) >= stopAfter; }
  bool paused() override {
    if (pausedSteps == 0) return false;
    --pausedSteps;
    return true;
  }

  std::vector<uint32_t> waits;
  uint64_t now = 1000;
  uint32_t lag = 0;  // extra time each wait takes
  int pumps = 0;
  int stopAfter = -1;
  int pauseAfter = -1, pauseLength = 0, pausedSteps = 0;
};

std::string describe(const std::vector<uint32_t>& waits) {
  std::string out;
  for (uint32_t w : waits) out += (out.empty() ? "" : ",") + std::to_string(w);
  return out;
}

TEST(SleepSteps, ShortAndOrdinarySpans) {
  struct Case {
    double seconds;
    const char* waits;
    int pumps;
  } cases[] = {
      {0, "", 1},
      {-5, "", 1},             // a negative span waits nothing
      {std::nan(""), "", 1},
      {0.005, "5", 1},
      {0.0001, "", 0},        // below a millisecond: nothing at all
      {0.25, "50,50,50,50,50", 1},
      {0.5, "50,50,50,50,50,50,50,50,50,50", 1},
      {1.234, "34,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50", 1},
  };
  for (const auto& c : cases) {
    ScriptedHooks hooks;
    builtins::process::sleepFor(c.seconds, hooks);
    EXPECT_EQ(describe(hooks.waits), c.waits) << c.seconds;
    EXPECT_EQ(hooks.pumps, c.pumps) << c.seconds;
  }
}

TEST(SleepSteps, WallClockEndsASlowWaitEarly) {
  ScriptedHooks hooks;
  hooks.lag = 50;  // each 50 ms step takes 100 ms
  builtins::process::sleepFor(1, hooks);
  uint64_t spent = hooks.now - 1000;
  EXPECT_GT(spent, 1000u);
  EXPECT_LE(spent, 1100u) << "the wall clock ends it after the span, not after twenty slow steps";
}

TEST(SleepSteps, StopEndsTheWaitAtTheNextStep) {
  ScriptedHooks hooks;
  hooks.stopAfter = 3;
  builtins::process::sleepFor(1e9, hooks);
  EXPECT_EQ(describe(hooks.waits), "50,50,50");
}

TEST(SleepSteps, HugeSpansAreStillStoppable) {
  for (double seconds : {1e300, std::numeric_limits<double>::infinity(), 9.2e15}) {
    ScriptedHooks hooks;
    hooks.stopAfter = 2;
    builtins::process::sleepFor(seconds, hooks);
    EXPECT_EQ(describe(hooks.waits), "50,50") << seconds;
  }
}

TEST(SleepSteps, PauseHoldsTheCountUntilTheSpanHasPassed) {
  ScriptedHooks hooks;
  hooks.pauseAfter = 2;
  hooks.pauseLength = 400;  // 20 s paused in 50 ms steps
  builtins::process::sleepFor(10, hooks);
  // One counted step, 400 paused ones (from the second on), then the span
  // has long passed: the first step after the resume ends the wait.
  EXPECT_EQ(hooks.waits.size(), 1u + 400u + 1u);
}

class SleepFunction : public BuiltinsTest {
 protected:
  void TearDown() override { runControl().setStopLevel(0); }
};

TEST_F(SleepFunction, WaitsAtLeastTheSpan) {
  auto start = std::chrono::steady_clock::now();
  run("SLEEP(0.5)");
  auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(ok);
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count(), 500);
}

TEST_F(SleepFunction, StopFromAnotherThreadEndsALongSleep) {
  std::atomic<bool> returned{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    runControl().setStopLevel(1);
  });
  run("SLEEP(100000)");
  returned = true;
  stopper.join();
  EXPECT_TRUE(returned);
}

TEST_F(SleepFunction, BadArguments) {
  LanguageGuard english(Language::English);
  stopOnReport = false;
  run("SLEEP(1, 2)");
  EXPECT_FALSE(ok);
  EXPECT_EQ(lastReport(), "SLEEP: Too many argument");
  {
    LanguageGuard japanese(Language::Japanese);
    run("SLEEP(1, 2)");
    EXPECT_EQ(lastReport(), "SLEEP: 引数の数が多すぎます");
  }
  reports.clear();
  for (const char* call : {"SLEEP()", "SLEEP(0)", "SLEEP(-100)", "SLEEP(-1E+300)"}) {
    run(call);
    EXPECT_TRUE(ok) << call;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
  run("SLEEP(\"x\")");
  EXPECT_FALSE(ok) << "a text is no span";
}

}  // namespace
}  // namespace vorn::testing
