// Ticks and pumping waits on Windows.
#include "platform/clock.h"
#include <windows.h>

namespace vorn::platform {

uint64_t tickMs() { return GetTickCount64(); }

void pumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void waitPumping(unsigned ms) {
  const uint64_t end = tickMs() + ms;
  for (;;) {
    pumpMessages();
    uint64_t now = tickMs();
    if (now >= end) return;
    // Wakes early when a message arrives, so waiting costs no CPU and input
    // is handled at once.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

}  // namespace vorn::platform
