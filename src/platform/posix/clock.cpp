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

// Script threads have nothing to pump; the program's idle work and the
// queued main-thread work run on the main thread only.
void pumpMessages() {
  if (!isMainThread()) return;
  serviceMainThread();
  if (pumpHook && !inPumpHook) {
    inPumpHook = true;
    pumpHook();
    inPumpHook = false;
  }
}

void waitPumping(unsigned ms) {
  if (!isMainThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // The main thread runs work queued by script threads while it waits.
  const uint64_t end = tickMs() + ms;
  for (uint64_t now = tickMs(); now < end; now = tickMs()) waitForMainThreadWork(static_cast<unsigned>(end - now));
}

}  // namespace vorn::platform
