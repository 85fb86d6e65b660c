// Ticks and waits on the host build, which has no window messages.
#include "platform/clock.h"
#include <chrono>
#include <thread>

namespace vorn::platform {

uint64_t tickMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void pumpMessages() {}

void waitPumping(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace vorn::platform
