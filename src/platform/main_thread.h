// Work that must run on the main (user-interface) thread, handed over from
// script threads: dialogs, PRINT into the log, anything that touches the
// program's windows or main-thread-only state. A worker queues the work and
// wakes the main thread; every pump of the main thread (and, on Windows,
// every modal loop, through a message-only window) runs what is queued.
//
// The main thread is the one that called markMainThread() last; before any
// call every thread counts as the main one.
#pragma once
#include <functional>

namespace vorn::platform {

void markMainThread();
bool isMainThread();

// Runs `work` on the main thread and waits until it has run. On the main
// thread it runs at once. The caller must hold no lock the main thread may
// want meanwhile.
void runOnMainThread(const std::function<void()>& work);

// Queues `work` for the main thread without waiting; works queued from one
// thread run in the order they were queued. On the main thread it runs at
// once.
void postToMainThread(std::function<void()> work);

// Main thread: runs every queued work. Does nothing elsewhere, and nothing
// when called from inside a work it runs.
void serviceMainThread();

// Main thread: waits up to `ms` for queued work and runs it (false when the
// time ran out with nothing queued).
bool waitForMainThreadWork(unsigned ms);

// True while work is queued (any thread may ask).
bool mainThreadWorkPending();

// The system side (platform/<system>/main_thread_wake.cpp): set up the wake
// for the calling (main) thread, and wake it after a work was queued.
void prepareMainThreadWake();
void wakeMainThread();

}  // namespace vorn::platform
