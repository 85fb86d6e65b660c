/*
 * Each step yields the time slice; only on the main thread does it also pump messages and latch
 * every mouse button whose GetAsyncKeyState high bit says it is down.
 */
#include "builtins/windows/pump_step.h"
#include <windows.h>
#include <atomic>
#include "platform/clock.h"
#include "platform/main_thread.h"

namespace vorn::builtins::windows {

namespace {
std::atomic<bool> latches[3];
constexpr int kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
}  // namespace

void pumpSteps(int32_t count) {
  const bool mainThread = platform::isMainThread();
  for (int32_t i = 0; i < count; ++i) {
    Sleep(0);
    if (!mainThread) continue;
    platform::pumpMessages();
    for (int b = 0; b < 3; ++b)
      if (GetAsyncKeyState(kButtonKeys[b]) & 0x8000) latches[b].store(true, std::memory_order_relaxed);
  }
}

bool takeButtonLatch(MouseButton button) {
  // exchange reads and clears the latch in one step, so a press that was latched is reported once.
  return latches[static_cast<int>(button)].exchange(false, std::memory_order_relaxed);
}

void clearButtonLatches() {
  for (auto& latch : latches) latch.store(false, std::memory_order_relaxed);
}

}  // namespace vorn::builtins::windows
