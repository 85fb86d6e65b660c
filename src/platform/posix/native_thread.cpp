// Script threads on the host build: pthreads with the stack size given.
#include "platform/native_thread.h"
#include <pthread.h>
#include <algorithm>

namespace vorn::platform {

namespace {

struct Start {
  NativeThread::Entry entry;
  void* argument;
};

void* trampoline(void* raw) {
  Start start = *static_cast<Start*>(raw);
  delete static_cast<Start*>(raw);
  start.entry(start.argument);
  return nullptr;
}

}  // namespace

NativeThread::~NativeThread() { join(); }

bool NativeThread::start(Entry entry, void* argument, size_t stackBytes) {
  if (handle_) return false;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, std::max<size_t>(stackBytes, PTHREAD_STACK_MIN));
  auto* start = new Start{entry, argument};
  pthread_t thread;
  int status = pthread_create(&thread, &attributes, trampoline, start);
  pthread_attr_destroy(&attributes);
  if (status != 0) {
    delete start;
    return false;
  }
  handle_ = static_cast<uintptr_t>(thread);
  return true;
}

void NativeThread::join() {
  if (!handle_) return;
  pthread_join(static_cast<pthread_t>(handle_), nullptr);
  handle_ = 0;
}

// Thread priorities need privileges on Linux; the levels are accepted and
// have no effect here.
bool NativeThread::setPriority(int level) { return handle_ != 0 && level >= 0 && level <= 5; }

ThreadComScope::ThreadComScope() {}
ThreadComScope::~ThreadComScope() {}

}  // namespace vorn::platform
