// Script threads on Windows: CreateThread with the stack size as the
// reservation (not the PE header's main-thread reserve).
#include "platform/native_thread.h"
#include <windows.h>
#include <objbase.h>
#include <utility>
#include "platform/win32/unique_handle.h"

namespace vorn::platform {

namespace {

// Carries the entry and its argument to the new thread on the heap.
struct Start {
  NativeThread::Entry entry;
  void* argument;
};

// Copies and frees the start data before running the entry, so nothing is left to free when the
// entry returns or never does.
DWORD WINAPI trampoline(void* raw) {
  Start start = *static_cast<Start*>(raw);
  delete static_cast<Start*>(raw);
  start.entry(start.argument);
  return 0;
}

}  // namespace

NativeThread::~NativeThread() { join(); }

// Refuses a second start while a thread is held; on creation failure the start data is freed here,
// since the thread never ran.
bool NativeThread::start(Entry entry, void* argument, size_t stackBytes) {
  if (handle_) return false;
  auto* start = new Start{entry, argument};
  HANDLE thread = CreateThread(nullptr, stackBytes, trampoline, start, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) {
    delete start;
    return false;
  }
  handle_ = reinterpret_cast<uintptr_t>(thread);
  return true;
}

// Clears handle_ before waiting, so later joins and the destructor return at once; the handle
// closes after the wait.
void NativeThread::join() {
  if (!handle_) return;
  win32::UniqueHandle thread(reinterpret_cast<HANDLE>(std::exchange(handle_, 0)));
  WaitForSingleObject(thread.get(), INFINITE);
}

// Levels 0 to 5 run from idle to highest, so 3 is normal; anything else or no thread gives false.
bool NativeThread::setPriority(int level) {
  static constexpr int kLevels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                    THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                    THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST};
  if (!handle_ || level < 0 || level > 5) return false;
  return SetThreadPriority(reinterpret_cast<HANDLE>(handle_), kLevels[level]) != 0;
}

// Joins the multithreaded apartment; the destructor uninitialises only when this call succeeded,
// keeping the calls balanced.
ThreadComScope::ThreadComScope() {
  initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

ThreadComScope::~ThreadComScope() {
  if (initialised_) CoUninitialize();
}

}  // namespace vorn::platform
