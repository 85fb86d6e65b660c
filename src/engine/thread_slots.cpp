/*
 * Keeps up to kSlotCount threads in a fixed table guarded by one mutex. SlotThread::start launches
 * the native thread on entry(), which marks the thread started, runs body() and then marks it
 * finished. start(), reap() and the destructor move entries out of the table while holding the
 * lock, and join them only after it is released. So a join never holds the lock while a running
 * body calls control() or start(). waitStarted() and waitAll() poll the table instead of blocking
 * on any one thread.
 */
#include "engine/thread_slots.h"
#include <chrono>
#include <thread>
#include <vector>

namespace vorn::engine {

// The join blocks until body() has returned, so a thread must be asked to stop before it is
// destroyed.
SlotThread::~SlotThread() { native_.join(); }

void SlotThread::entry(void* raw) {
  auto* self = static_cast<SlotThread*>(raw);
  // started is set before the body runs, so waitStarted() sees it at once; finished is set only
  // after body() returned, so reap() may join and free the thread.
  self->started_.store(true, std::memory_order_release);
  self->body();
  self->finished_.store(true, std::memory_order_release);
}

bool SlotThread::start(int32_t slot, size_t stackBytes) {
  // slot_ is written before the native thread exists, so the body can read it without a race.
  slot_ = slot;
  return native_.start(&SlotThread::entry, this, stackBytes);
}

namespace {

// Joined before the derived object goes: its members outlive the body.
void release(std::vector<std::unique_ptr<SlotThread>>& threads, platform::NativeThread& (*native)(SlotThread&)) {
  // The join has to happen here: the derived destructor runs before ~SlotThread, so its members
  // would otherwise be freed while the body might still use them.
  for (auto& thread : threads)
    if (thread) native(*thread).join();
  threads.clear();
}

}  // namespace

platform::NativeThread& SlotThread::nativeOf(SlotThread& thread) { return thread.native_; }

ThreadSlots::~ThreadSlots() {
  // Every thread, running or not, is taken out under the lock and joined after the lock is
  // released.
  std::vector<std::unique_ptr<SlotThread>> left;
  {
    std::lock_guard guard(lock_);
    for (auto& entry : slots_)
      if (entry) left.push_back(std::move(entry));
  }
  release(left, &SlotThread::nativeOf);
}

int32_t ThreadSlots::start(const std::function<std::unique_ptr<SlotThread>(int32_t)>& make, size_t stackBytes) {
  std::vector<std::unique_ptr<SlotThread>> done;
  int32_t result = kFull;
  {
    std::lock_guard guard(lock_);
    // Finished threads are cleared first, so their slots can be reused by this same call.
    for (auto& entry : slots_)
      if (entry && entry->finished()) done.push_back(std::move(entry));
    // The lowest free index wins. If slots 0 and 1 are busy and 2 is free, make(2) is called and 2
    // is returned. The loop stops at the first free slot even when its start fails.
    for (int32_t i = 0; i < kSlotCount; ++i) {
      if (slots_[i]) continue;
      std::unique_ptr<SlotThread> thread = make(i);
      // A null thread from make() and a refused native start both give kNotStarted, and the slot
      // stays empty.
      if (!thread || !thread->start(i, stackBytes)) {
        result = kNotStarted;  // the slot stays free
      } else {
        slots_[i] = std::move(thread);
        result = i;
      }
      break;
    }
  }
  release(done, &SlotThread::nativeOf);  // outside the lock
  return result;
}

bool ThreadSlots::control(int32_t slot, int32_t action) {
  // The range check comes before the lock because slots_ is indexed directly.
  if (slot < 0 || slot >= kSlotCount) return false;
  std::lock_guard guard(lock_);
  SlotThread* thread = slots_[slot].get();
  if (!thread || thread->finished()) return false;
  switch (action) {
    case 1: thread->setState(ThreadState::Suspended); return true;
    case 2: thread->setState(ThreadState::StopRequested); return true;
    case 3: thread->setState(ThreadState::Run); return true;
    default:
      // Action 12 sets priority level 2. Actions 0, 4 to 9 and above 15 return false.
      if (action >= 10 && action <= 15) return thread->setPriority(action - 10);
      return false;
  }
}

int32_t ThreadSlots::reap() {
  std::vector<std::unique_ptr<SlotThread>> done;
  int32_t left = 0;
  {
    std::lock_guard guard(lock_);
    for (auto& entry : slots_) {
      if (entry && entry->finished()) done.push_back(std::move(entry));
      // An entry just moved into done is null here, so only threads still running are counted.
      // With 3 occupied and 1 finished, the result is 2.
      if (entry) ++left;
    }
  }
  release(done, &SlotThread::nativeOf);
  return left;
}

void ThreadSlots::requestStopAll() {
  std::lock_guard guard(lock_);
  for (auto& entry : slots_)
    if (entry) entry->setState(ThreadState::StopRequested);
}

int32_t ThreadSlots::occupied() const {
  std::lock_guard guard(lock_);
  int32_t n = 0;
  for (const auto& entry : slots_)
    if (entry) ++n;
  return n;
}

bool ThreadSlots::waitStarted(int32_t slot, unsigned timeoutMs) const {
  if (slot < 0 || slot >= kSlotCount) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard guard(lock_);
      const SlotThread* thread = slots_[slot].get();
      // An empty slot returns false at once. With a 10000 ms timeout, the check repeats about
      // every millisecond until the deadline.
      if (!thread || thread->started()) return thread != nullptr;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ThreadSlots::waitAll(const std::function<void()>& idle) {
  while (reap() > 0) idle();
}

}  // namespace vorn::engine
