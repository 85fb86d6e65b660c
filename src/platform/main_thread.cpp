// The queue of work for the main thread. One lock guards the queue; the
// work itself runs outside it.
#include "platform/main_thread.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace vorn::platform {

namespace {

// A queued job; work posted without waiting carries no completion, so finish() has nothing to
// signal for it.
struct Work {
  std::function<void()> run;
  // Set for a waiting caller: it sleeps on `done` until `finished`.
  std::shared_ptr<struct Completion> completion;
};

// Shared through shared_ptr by the waiting caller and the queued work, so it stays alive whichever
// side lets go of it last.
struct Completion {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
};

struct Queue {
  std::mutex lock;
  std::condition_variable arrived;  // the main thread waits here in waitForMainThreadWork
  std::deque<Work> works;
  // Kept equal to the size of works (changed under the lock with each push and pop), so callers
  // can test for work without taking the lock.
  std::atomic<size_t> pending{0};
  // Until markMainThread runs, isMainThread answers true without locking, so every thread runs
  // work at once.
  std::atomic<bool> marked{false};
  std::thread::id main;  // guarded by lock
};

Queue& queue() {
  static Queue instance;
  return instance;
}

// Per thread: stops a work that pumps messages from re-entering serviceMainThread and running
// later works inside it.
thread_local bool servicing = false;

void finish(Work& work) {
  if (!work.completion) return;
  // Setting finished under the completion's lock means the waiter's predicate cannot miss the
  // notify.
  std::lock_guard guard(work.completion->lock);
  work.completion->finished = true;
  work.completion->done.notify_all();
}

void enqueue(Work work) {
  Queue& q = queue();
  {
    std::lock_guard guard(q.lock);
    q.works.push_back(std::move(work));
    q.pending.fetch_add(1, std::memory_order_release);
  }
  // Two wakes: the condition variable for waitForMainThreadWork, and the system wake for a main
  // thread that is pumping messages.
  q.arrived.notify_all();
  wakeMainThread();
}

}  // namespace

void markMainThread() {
  Queue& q = queue();
  {
    std::lock_guard guard(q.lock);
    q.main = std::this_thread::get_id();
  }
  q.marked.store(true, std::memory_order_release);
  prepareMainThreadWake();
}

bool isMainThread() {
  Queue& q = queue();
  if (!q.marked.load(std::memory_order_acquire)) return true;
  std::lock_guard guard(q.lock);
  return q.main == std::this_thread::get_id();
}

void runOnMainThread(const std::function<void()>& work) {
  if (isMainThread()) {
    work();
    return;
  }
  auto completion = std::make_shared<Completion>();
  enqueue(Work{work, completion});
  std::unique_lock guard(completion->lock);
  // The predicate covers spurious wake-ups; the caller returns only after the work has run or
  // thrown.
  completion->done.wait(guard, [&] { return completion->finished; });
}

void postToMainThread(std::function<void()> work) {
  if (isMainThread()) {
    work();
    return;
  }
  enqueue(Work{std::move(work), nullptr});
}

bool mainThreadWorkPending() { return queue().pending.load(std::memory_order_acquire) != 0; }

void serviceMainThread() {
  Queue& q = queue();
  if (servicing || q.pending.load(std::memory_order_acquire) == 0 || !isMainThread()) return;
  servicing = true;
  for (;;) {
    Work work;
    {
      std::lock_guard guard(q.lock);
      if (q.works.empty()) break;
      work = std::move(q.works.front());
      q.works.pop_front();
      q.pending.fetch_sub(1, std::memory_order_release);
    }
    // A work that throws must not leave its caller waiting for ever.
    try {
      work.run();
    } catch (...) {
    }
    finish(work);
  }
  servicing = false;
}

bool waitForMainThreadWork(unsigned ms) {
  Queue& q = queue();
  if (!isMainThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return false;
  }
  {
    std::unique_lock guard(q.lock);
    // The predicate checks the queue itself; a timeout with nothing queued returns false without
    // servicing.
    if (!q.arrived.wait_for(guard, std::chrono::milliseconds(ms), [&] { return !q.works.empty(); }))
      return false;
  }
  serviceMainThread();
  return true;
}

}  // namespace vorn::platform
