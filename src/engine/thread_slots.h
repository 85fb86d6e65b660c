// The 64 slots of a run's script threads and the control states of each
// thread. The slot table has one lock (the thread-slot lock), held only
// while a slot is chosen and filled, or emptied; a thread's state and its
// started/finished marks are atomics that the thread reads between
// statements without the lock.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include "platform/native_thread.h"

namespace vorn::engine {

enum class ThreadState : int { Run = 0, Suspended = 1, StopRequested = 2 };

// One thread in a slot. The body runs on its own OS thread; `finished` is
// set after the body returned and the thread has let go of everything it
// used, so a finished thread can be joined and freed at once.
class SlotThread {
 public:
  SlotThread() = default;
  virtual ~SlotThread();  // joins: the body must be on its way out (stop it first)
  SlotThread(const SlotThread&) = delete;
  SlotThread& operator=(const SlotThread&) = delete;

  ThreadState state() const { return static_cast<ThreadState>(state_.load(std::memory_order_acquire)); }
  void setState(ThreadState state) { state_.store(static_cast<int>(state), std::memory_order_release); }
  const std::atomic<int>& stateFlag() const { return state_; }
  bool started() const { return started_.load(std::memory_order_acquire); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  int32_t slot() const { return slot_; }
  bool setPriority(int level) { return native_.setPriority(level); }

 protected:
  // Runs on the new thread, after `started` is set. Must not throw.
  virtual void body() = 0;

 private:
  friend class ThreadSlots;
  static void entry(void* self);
  static platform::NativeThread& nativeOf(SlotThread& thread);
  bool start(int32_t slot, size_t stackBytes);

  std::atomic<int> state_{0};
  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
  int32_t slot_ = -1;
  platform::NativeThread native_;
};

class ThreadSlots {
 public:
  static constexpr int32_t kSlotCount = 64;
  // What start() gives when every slot is busy, and when the system
  // refused to create the thread (the slot is free again).
  static constexpr int32_t kFull = -1;
  static constexpr int32_t kNotStarted = -2;

  ThreadSlots() = default;
  ~ThreadSlots();  // every thread must have been stopped; joins them
  ThreadSlots(const ThreadSlots&) = delete;
  ThreadSlots& operator=(const ThreadSlots&) = delete;

  // Frees finished threads, takes the first free slot, makes its thread
  // with `make(slot)` and starts it with `stackBytes` of stack. The slot
  // number, kFull or kNotStarted. Does not wait for the thread to begin.
  int32_t start(const std::function<std::unique_ptr<SlotThread>(int32_t slot)>& make, size_t stackBytes);

  // CTRLTRD: 1 suspend, 2 stop, 3 resume, 10 to 15 the priority levels
  // idle to highest. Unknown actions, and slots that are outside 0 to 63,
  // empty or finished, are ignored (false).
  bool control(int32_t slot, int32_t action);

  // Frees every finished thread; the number still in a slot afterwards.
  int32_t reap();
  // Asks every thread to stop at its next statement (state 2).
  void requestStopAll();
  // Threads in a slot, finished or not.
  int32_t occupied() const;
  // Waits until the slot's thread has begun (or `timeoutMs` passed).
  bool waitStarted(int32_t slot, unsigned timeoutMs) const;

  // The end of the run: reaps until every slot is empty, calling `idle`
  // between checks (the caller pumps there and makes the threads stop).
  void waitAll(const std::function<void()>& idle);

 private:
  mutable std::mutex lock_;  // the thread-slot lock: guards slots_
  std::array<std::unique_ptr<SlotThread>, kSlotCount> slots_;
};

}  // namespace vorn::engine
