// Script threads: THREAD f(args) runs a user function on an OS thread of its
// own, in one of the run's 64 slots (thread_slots.h). Each thread has its
// own RunShared (expression cache, prepared statements, call plans, COM
// error flag) and its own frame, bound on the starting thread from the
// caller's arguments; it shares the globals (under the global lock), the
// compiled program (read-only) and the engine's abort flag with the main
// body. PRINT lines and error dialogs of a thread are carried out on the
// main thread (platform/main_thread.h): lines are queued in order, errors
// wait for the dialog.
#pragma once
#include <atomic>
#include <memory>
#include "builtins/threads/thread_functions.h"
#include "engine/executor.h"
#include "engine/thread_slots.h"

namespace vorn::engine {

struct RunShared;

// A script thread's stack: enough for deep recursion (the call-depth guard
// reads the thread's own bounds), small enough that 64 fit a 32-bit
// process beside the main thread's large reserve.
constexpr size_t kScriptThreadStackBytes = sizeof(void*) == 4 ? 4u * 1024 * 1024 : 16u * 1024 * 1024;

// The run's script threads. Lives in the main body's run (runMain); every
// RunShared of the run points at it.
class ScriptThreads : public builtins::ThreadControl {
 public:
  // `host` is the run as the program gave it: where the threads' PRINT
  // lines and errors go, on the main thread.
  explicit ScriptThreads(const RunContext& host) : host_(host) {}
  ~ScriptThreads() override;  // finishes, if finish() has not run

  const RunContext& host() const { return host_; }
  ThreadSlots& slots() { return slots_; }
  void control(int32_t slot, int32_t action) override { slots_.control(slot, action); }

  // The end of the run: every thread stops at its next statement (the stop
  // request level goes up by one meanwhile) and is waited for, without a
  // time limit, while the main thread carries out their work; then their
  // last PRINT lines are written. Main thread only.
  void finish();

  // A thread ended on an unhandled error: the run counts as failed.
  void noteFailure() { failed_.store(true, std::memory_order_release); }
  bool failed() const { return failed_.load(std::memory_order_acquire); }

 private:
  const RunContext& host_;
  ThreadSlots slots_;
  std::atomic<bool> failed_{false};
};

}  // namespace vorn::engine
