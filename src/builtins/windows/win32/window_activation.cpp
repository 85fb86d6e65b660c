/*
 * Brings a window to the foreground on Windows and tells whether one answers messages.
 * activateWindow tries in widening steps: attached input, then again with the foreground lock
 * timeout set to 0, then by first bringing the program's main window forward; an MDI child's frame
 * is brought forward at the end.
 */
#include "builtins/windows/window_activation.h"
#include <windows.h>
#include "builtins/windows/program_windows.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_system.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "platform/win32/attached_input.h"

namespace vorn::builtins::windows {

bool isOwnProcessWindow(uintptr_t window) {
  DWORD process = 0;
  return window && GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &process) &&
         process == GetCurrentProcessId();
}

bool waitResponsive(uintptr_t window) {
  HWND hwnd = reinterpret_cast<HWND>(window);
  // A zero or dead handle and windows of this process count as responsive without a message.
  if (!window || !IsWindow(hwnd) || isOwnProcessWindow(window)) return true;
  pumpSteps(1);
  DWORD_PTR answer = 0;
  // WM_NULL does nothing but must be handled, so an answer within 8000 ms means the window's
  // thread is processing messages.
  const bool answered = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 8000, &answer) != 0;
  pumpSteps(1);
  return answered;
}

namespace {

bool isForeground(HWND window) { return GetForegroundWindow() == window; }

// Through the foreground thread's input: the system lets the thread that
// owns the foreground give it away.
void bringForward(HWND window) {
  if (isForeground(window)) return;
  {
    const platform::win32::AttachedInput attached(GetWindowThreadProcessId(window, nullptr),
                                                  GetWindowThreadProcessId(GetForegroundWindow(), nullptr));
    // The attached input object lives only for this block, around SetForegroundWindow.
    SetForegroundWindow(window);
  }
  BringWindowToTop(window);
}

// An open menu or drop-down of the foreground window's: activating it
// would close it.
bool isOpenPopupOfForeground(HWND window) {
  if (!AnyPopup() || GetWindowTextLengthW(window) > 0) return false;
  HWND parent = GetParent(window);
  if (!parent || parent != GetForegroundWindow()) return false;
  const Text cls = asciiUpper(windowClass(reinterpret_cast<uintptr_t>(window)));
  return cls == u"#32768" || cls == u"BASEBAR" || cls.find(u"POPUP") != Text::npos ||
         cls.find(u"UI TOOL WINDOW") != Text::npos || cls == u"MOZILLADROPSHADOWWINDOWCLASS";
}

}  // namespace

void activateWindow(uintptr_t handle, Activation mode, uintptr_t programMainWindow) {
  HWND window = reinterpret_cast<HWND>(handle);
  if (!handle || !IsWindow(window)) return;
  // Only Normal mode spares an open popup; other modes activate it anyway.
  if (mode == Activation::Normal && isOpenPopupOfForeground(window)) return;
  bringForward(window);
  if (!isForeground(window)) {
    DWORD savedTimeout = 0;
    // Read first so the guard can put it back; if the read fails, nothing is restored.
    const bool saved = SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedTimeout, 0);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
    platform::ScopeGuard restore([&] {
      if (saved)
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(uintptr_t(savedTimeout)), 0);
    });
    pumpSteps(1);
    bringForward(window);
    // Last step, only when a main window handle was given.
    if (!isForeground(window) && programMainWindow) {
      pumpSteps(1);
      bringForward(reinterpret_cast<HWND>(programMainWindow));
      pumpSteps(1);
      bringForward(window);
    }
  }
  if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_MDICHILD) {
    HWND top = nullptr;
    HWND climb = window;
    // Up to 3 parents; top is the highest reached, e.g. parents A then B then none give B.
    for (int i = 0; i < 3 && (climb = GetParent(climb)) != nullptr; ++i) top = climb;
    if (top) bringForward(top);
  }
}

}  // namespace vorn::builtins::windows
