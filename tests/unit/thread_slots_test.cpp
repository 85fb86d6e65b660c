// The thread-slot table: 64 slots and the refused 65th, the control states,
// reaping of finished threads and the wait at the end of a run. Run under
// ThreadSanitizer too (make test-tsan).
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include "engine/thread_slots.h"

namespace vorn::engine {
namespace {

// Spins until `release` is set or its state asks it to stop; counts its
// passes while it runs (not while suspended).
class TestThread : public SlotThread {
 public:
  // The thread keeps only a reference to the release flag. Table's destructor waits for every
  // thread in its body, before its own `release` member is destroyed, so the flag outlives each
  // running body.
  explicit TestThread(const std::atomic<bool>& release) : release_(release) {}
  // passes counts loop iterations only in the running state. resting becomes true the first time
  // the body sees Suspended and is never reset.
  std::atomic<int64_t> passes{0};
  std::atomic<bool> resting{false};  // seen suspended, between passes

 protected:
  // The state is read again on every iteration, so a control call takes effect within one pass.
  // While suspended, the loop sleeps 1 ms per check and skips the increment, so passes stays fixed
  // until the state changes.
  void body() override {
    while (!release_.load() && state() != ThreadState::StopRequested) {
      if (state() == ThreadState::Suspended) {
        resting = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      passes.fetch_add(1);
      std::this_thread::yield();
    }
  }

 private:
  const std::atomic<bool>& release_;
};

constexpr size_t kStack = 256 * 1024;

// Each test owns one table. last points at the most recently created thread, whose ownership
// passed to slots with the returned unique_ptr.
struct Table {
  ThreadSlots slots;
  std::atomic<bool> release{false};
  TestThread* last = nullptr;

  // Returns the slot index chosen by slots.start, or the kFull or kNotStarted code. The factory
  // ignores the slot number it is given.
  int32_t start() {
    return slots.start(
        [&](int32_t) {
          auto thread = std::make_unique<TestThread>(release);
          last = thread.get();
          return thread;
        },
        kStack);
  }
  // Without setting release first, every spinning thread would run on and waitAll would never
  // return. The idle callback sleeps 1 ms between checks.
  ~Table() {
    release = true;
    slots.waitAll([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  }
};

// Polls every 1 ms with no timeout, so a condition that never holds hangs the test instead of
// failing it.
void waitUntil(const std::function<bool()>& done) {
  while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ThreadSlots, SixtyFourSlotsInOrderAndTheNextIsRefused) {
  Table table;
  for (int32_t i = 0; i < ThreadSlots::kSlotCount; ++i) EXPECT_EQ(table.start(), i);
  EXPECT_EQ(table.start(), ThreadSlots::kFull);
  EXPECT_EQ(table.slots.occupied(), 64);
}

// waitStarted makes sure slot 0's thread is running before action 2 stops it. After one thread is
// reaped, the lowest free slot, 0, is handed out again; slot 1 is still taken, so the next start
// gets 2.
TEST(ThreadSlots, FinishedThreadsAreReapedAndTheirSlotsReused) {
  Table table;
  ASSERT_EQ(table.start(), 0);
  ASSERT_EQ(table.start(), 1);
  ASSERT_TRUE(table.slots.waitStarted(0, 10000));
  table.slots.control(0, 2);  // slot 0 stops
  waitUntil([&] { return table.slots.reap() == 1; });
  EXPECT_EQ(table.start(), 0);  // the first free slot again
  EXPECT_EQ(table.start(), 2);
}

// A factory that returns no thread yields kNotStarted and leaves the slot free, so the next start
// still gets 0.
TEST(ThreadSlots, AThreadTheSystemRefusesLeavesItsSlotFree) {
  Table table;
  EXPECT_EQ(table.slots.start([](int32_t) { return std::unique_ptr<SlotThread>(); }, kStack),
            ThreadSlots::kNotStarted);
  EXPECT_EQ(table.slots.occupied(), 0);
  EXPECT_EQ(table.start(), 0);
}

// Each row gives an action, whether control reports it done, and the state afterwards. The state
// carries from row to row, so order matters: 1 suspends, 3 restores Run, the refused actions leave
// Run, and 2 ends the table at StopRequested.
TEST(ThreadSlots, ControlActionsSetTheState) {
  Table table;
  ASSERT_EQ(table.start(), 0);
  TestThread& thread = *table.last;
  const struct { int32_t action; bool done; ThreadState state; } cases[] = {
      {1, true, ThreadState::Suspended},  {3, true, ThreadState::Run},   {0, false, ThreadState::Run},
      {4, false, ThreadState::Run},       {9, false, ThreadState::Run},  {10, true, ThreadState::Run},
      {15, true, ThreadState::Run},       {16, false, ThreadState::Run}, {-1, false, ThreadState::Run},
      {2, true, ThreadState::StopRequested},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.slots.control(0, c.action), c.done) << c.action;
    EXPECT_EQ(thread.state(), c.state) << c.action;
  }
}

// Waiting for resting rather than only sleeping ensures the body has reached the suspended branch
// before held is sampled. The 50 ms window with no new passes then shows the hold.
TEST(ThreadSlots, SuspendHoldsTheThreadAndResumeLetsItGoOn) {
  Table table;
  ASSERT_EQ(table.start(), 0);
  TestThread& thread = *table.last;
  waitUntil([&] { return thread.passes.load() > 0; });
  table.slots.control(0, 1);
  waitUntil([&] { return thread.resting.load(); });
  int64_t held = thread.passes.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(thread.passes.load(), held);
  table.slots.control(0, 3);
  waitUntil([&] { return thread.passes.load() > held; });
}

// Out-of-range slots (-1, 64, 1000) and empty ones (1, 63) are all refused. Once slot 0's thread
// has finished, suspend and resume are refused too.
TEST(ThreadSlots, BadSlotsAndFinishedThreadsAreIgnored) {
  Table table;
  ASSERT_EQ(table.start(), 0);
  for (int32_t slot : {-1, 1, 63, 64, 1000}) EXPECT_FALSE(table.slots.control(slot, 1)) << slot;
  table.slots.control(0, 2);
  waitUntil([&] { return table.last->finished(); });
  EXPECT_FALSE(table.slots.control(0, 1));
  EXPECT_FALSE(table.slots.control(0, 3));
}

// waitAll keeps calling the idle callback until nothing is occupied. Only the third call asks
// every thread to stop, so at least three idles happen and the table ends empty.
TEST(ThreadSlots, WaitAllEndsWhenEveryThreadStopped) {
  Table table;
  for (int i = 0; i < 8; ++i) ASSERT_GE(table.start(), 0);
  int idles = 0;
  table.slots.waitAll([&] {
    if (++idles == 3) table.slots.requestStopAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_EQ(table.slots.occupied(), 0);
  EXPECT_GE(idles, 3);
}

}  // namespace
}  // namespace vorn::engine
