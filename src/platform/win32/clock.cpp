// Ticks and pumping waits on Windows.
#include "platform/clock.h"
#include <windows.h>
#include "platform/main_thread.h"

namespace vorn::platform {

namespace {
PumpHook pumpHook = nullptr;
bool inPumpHook = false;
bool quitSeen = false;
int quitCode = 0;
}  // namespace

bool quitPending(int* exitCode) {
  if (quitSeen && exitCode) *exitCode = quitCode;
  return quitSeen;
}

uint64_t tickMs() { return GetTickCount64(); }

void setPumpHook(PumpHook hook) { pumpHook = hook; }

// A script thread owns no windows: it neither pumps nor runs the program's
// idle work, which is main-thread-only.
void pumpMessages() {
  if (!isMainThread()) return;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quitSeen = true;
      quitCode = static_cast<int>(msg.wParam);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  serviceMainThread();
  if (pumpHook && !inPumpHook) {
    inPumpHook = true;
    pumpHook();
    inPumpHook = false;
  }
}

void waitPumping(unsigned ms) {
  if (!isMainThread()) {
    Sleep(ms);
    return;
  }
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
