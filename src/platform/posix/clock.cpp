// Ticks and waits on the host build, which has no window messages.
#include "platform/clock.h"
#include <chrono>
#include <thread>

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

void pumpMessages() {
  if (pumpHook && !inPumpHook) {
    inPumpHook = true;
    pumpHook();
    inPumpHook = false;
  }
}

void waitPumping(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace vorn::platform
