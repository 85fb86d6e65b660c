// Ticks and waits on the host build, which has no window messages.
#include "platform/clock.h"
#include <chrono>
#include <thread>
#include "platform/main_thread.h"

namespace vorn::platform {

uint64_t tickMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
PumpHook pumpHook = nullptr;
bool inPumpHook = false;
}  // namespace

void setPumpHook(PumpHook hook) { pumpHook = hook; }

bool quitPending(int*) { return false; }

namespace {
void runPumpHook() {
  if (pumpHook && !inPumpHook) {
    inPumpHook = true;
    pumpHook();
    inPumpHook = false;
  }
}
}  // namespace

// Script threads have nothing to pump; the program's idle work and the
// queued main-thread work run on the main thread only.
void pumpMessages() {
  if (!isMainThread()) return;
  serviceMainThread();
  runPumpHook();
}

void waitPumping(unsigned ms) {
  if (!isMainThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // The idle work comes before the wait and after each piece of work queued
  // by script threads that the main thread runs while it waits: what a run
  // printed leaves before it sleeps, not after.
  runPumpHook();
  const uint64_t end = tickMs() + ms;
  for (uint64_t now = tickMs(); now < end; now = tickMs()) {
    if (waitForMainThreadWork(static_cast<unsigned>(end - now))) runPumpHook();
  }
}

}  // namespace vorn::platform
