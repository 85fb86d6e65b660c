// BlockInput and the low-level hooks of the input lock. The hooks are
// installed on the main thread, so its message loop runs them; they read
// only the rules below, which that thread alone changes.
#include "builtins/input/lock_system.h"
#include <windows.h>
#include "builtins/input/input_lock.h"
#include "builtins/windows/point_window.h"
#include "builtins/windows/pump_step.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::input {

namespace {

using platform::win32::UniqueHook;

// clickKey stamps this value into the dwExtraInfo of the events it sends, and both hooks pass
// "carries this marker" to the rules as the event's injected flag, so the rules can tell the
// lock's own key presses from the user's.
constexpr ULONG_PTR kInjectedMarker = 1;

// These are namespace-level state because the hook procedures get no context argument. Only the
// main thread changes them, and the hooks installed on it are the only readers.
HookRules rules;
UniqueHook keyboardHook;
UniqueHook mouseHook;

// Called before every install and on emergency release. Resetting both handles leaves no hook from
// an earlier lock running alongside the new ones.
void removeBothHooks() {
  keyboardHook.reset();
  mouseHook.reset();
}

LRESULT CALLBACK keyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const KeyHookEvent key{static_cast<uint32_t>(wParam), static_cast<uint32_t>(event->vkCode),
                           event->dwExtraInfo == kInjectedMarker};
    // The foreground window goes in as an integer, the same form installHooks hands to
    // rules.start, so the rules can compare the two.
    const HookRules::KeyOutcome outcome = rules.onKey(key, reinterpret_cast<uintptr_t>(GetForegroundWindow()));
    // On an emergency release the hooks are removed before the lock is told. The key event itself
    // is then passed on to the next hook, not swallowed.
    if (outcome.emergencyRelease) {
      removeBothHooks();
      inputLockEmergencyReleased();
    } else if (outcome.verdict == HookVerdict::Swallow) {
      // A nonzero return from a low-level hook keeps the event from the rest of the system. Every
      // other case falls through to CallNextHookEx.
      return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK mouseProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const MouseHookEvent mouse{static_cast<uint32_t>(wParam), event->dwExtraInfo == kInjectedMarker};
    const POINT point = event->pt;
    // The window lookup is passed as a function, so it runs only if onMouse calls it.
    const HookVerdict verdict =
        rules.onMouse(mouse, [point] { return windows::topLevelWindowAt(point.x, point.y); });
    if (verdict == HookVerdict::Swallow) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class WindowsLockSystem : public LockSystem {
 public:
  void pumpSteps(int32_t count) override { windows::pumpSteps(count); }
  void readAllKeyStates() override {
    // Reads and discards every key's state. Each GetAsyncKeyState call also clears the key's
    // "pressed since the last call" bit.
    for (int key = 0; key < 256; ++key) GetAsyncKeyState(key);
  }
  bool keyIsDown(int32_t virtualKey) override { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
  void clickKey(int32_t virtualKey) override {
    // Zero-initialised, so inputs[0] has dwFlags 0 (key down). Only inputs[1] becomes the key up.
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = static_cast<WORD>(virtualKey);
      input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC));
      input.ki.dwExtraInfo = kInjectedMarker;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
  }
  bool blockInput(bool block) override { return BlockInput(block ? TRUE : FALSE) != FALSE; }
  void installHooks(bool keyboard, bool mouse, uintptr_t lockedWindow) override {
    // rules.start runs before the hooks exist, so the first event they see already meets the new
    // locked window.
    removeBothHooks();
    rules.start(lockedWindow);
    HINSTANCE module = GetModuleHandleW(nullptr);
    if (keyboard) keyboardHook.reset(SetWindowsHookExW(WH_KEYBOARD_LL, keyboardProc, module, 0));
    if (mouse) mouseHook.reset(SetWindowsHookExW(WH_MOUSE_LL, mouseProc, module, 0));
  }
  void removeHooks() override { removeBothHooks(); }
};

}  // namespace

LockSystem& lockSystem() {
  // One instance for the process, created on the first call.
  static WindowsLockSystem system;
  return system;
}

}  // namespace vorn::builtins::input
