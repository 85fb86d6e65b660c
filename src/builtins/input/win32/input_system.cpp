// Input through the system queue (SendInput, marked with extra info 1 so the
// program's own hooks know it) and direct mode (messages posted to one
// window, which need not be in the foreground).
#include "builtins/input/input_system.h"
#include <windows.h>
#include <algorithm>
#include "builtins/controls/control_collector.h"
#include "builtins/input/input_state.h"
#include "builtins/input/modifier_wait.h"
#include "builtins/process/process_functions.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_activation.h"
#include "builtins/windows/program_windows.h"
#include "builtins/windows/window_geometry.h"
#include "platform/win32/attached_input.h"

namespace vorn::builtins::input {

namespace {

constexpr ULONG_PTR kInjectedMark = 1;
// The containers a click or key may land in, ActiveX hosts included.
constexpr uint32_t kReceivers = controls::kAccessibilityContainers | 0x4000;

HWND hwndOf(uintptr_t window) { return reinterpret_cast<HWND>(window); }

uint16_t scanOf(uint16_t virtualKey) { return static_cast<uint16_t>(MapVirtualKeyW(virtualKey, 0 /* MAPVK_VK_TO_VSC */)); }

LPARAM pointParam(int32_t x, int32_t y) {
  return MAKELPARAM(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(x, -32768, 32767))),
                    static_cast<uint16_t>(static_cast<int16_t>(std::clamp(y, -32768, 32767))));
}

void sendMouseInput(DWORD flags, int32_t data, int32_t x, int32_t y) {
  const windows::ScreenRect desktop = windows::virtualDesktop();
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates put the event where the cursor was placed, even
  // where the pointer the system knows lags behind SetCursorPos.
  input.mi.dx = absoluteCoordinate(x, desktop.left, desktop.width());
  input.mi.dy = absoluteCoordinate(y, desktop.top, desktop.height());
  input.mi.mouseData = static_cast<DWORD>(data);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  input.mi.dwExtraInfo = kInjectedMark;
  SendInput(1, &input, sizeof input);
}

void sendKeyInputs(const std::vector<KeyEvent>& events) {
  for (const KeyEvent& event : events) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = event.virtualKey;
    input.ki.wScan = event.scan;
    input.ki.dwFlags = (event.extended ? KEYEVENTF_EXTENDEDKEY : 0) | (event.up ? KEYEVENTF_KEYUP : 0) |
                       (event.unicode ? KEYEVENTF_UNICODE : 0);
    input.ki.dwExtraInfo = kInjectedMark;
    SendInput(1, &input, sizeof input);
  }
}

class KeyboardProbe : public ModifierProbe {
 public:
  explicit KeyboardProbe(BuiltinCall& call) : call_(call) {}
  bool keyDown(int32_t virtualKey) override { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
  bool stopRequested() override { return process::waitShouldEnd(call_); }
  void step() override {
    windows::pumpSteps(20);
    Sleep(20);
  }

 private:
  BuiltinCall& call_;
};

void waitForUserModifiers(BuiltinCall& call) {
  KeyboardProbe probe(call);
  input::waitForUserModifiers(probe, heldInput());
}

// Posts with the direct-mode Shift and Ctrl in the target thread's keyboard
// state, so the receiver reads them with GetKeyState as if they were down.
void postWithModifiers(HWND receiver, UINT message, WPARAM wParam, LPARAM lParam) {
  const DirectState state = directState();
  if (!state.shift && !state.control) {
    PostMessageW(receiver, message, wParam, lParam);
    return;
  }
  const platform::win32::AttachedInput attached(receiver);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The generic key and the one KBD named (the left one for the generic).
  const int shiftKey = state.shift == VK_RSHIFT ? VK_RSHIFT : VK_LSHIFT;
  const int controlKey = state.control == VK_RCONTROL ? VK_RCONTROL : VK_LCONTROL;
  auto set = [&](BYTE value) {
    if (state.shift) keys[VK_SHIFT] = keys[shiftKey] = value;
    if (state.control) keys[VK_CONTROL] = keys[controlKey] = value;
  };
  set(0x80);
  SetKeyboardState(keys);
  PostMessageW(receiver, message, wParam, lParam);
  Sleep(4);
  set(0);
  SetKeyboardState(keys);
}

// The child control of `window` under a client point, last in control
// order first; the point becomes relative to it. The window itself when no
// control holds the point.
HWND receiverAt(uintptr_t window, int32_t& x, int32_t& y) {
  const controls::ControlList list = controls::collectControls(window, kReceivers, false);
  const windows::ScreenRect client = windows::clientOnScreen(window);
  for (size_t i = list.handles.size(); i-- > 0;) {
    const uintptr_t child = list.handles[i];
    if (child == window || !IsWindow(hwndOf(child))) continue;
    windows::ScreenRect frame = windows::visibleFrame(child);
    frame = {frame.left - client.left, frame.top - client.top, frame.right - client.left, frame.bottom - client.top};
    if (frame.containsInclusive(x, y)) {
      x -= frame.left;
      y -= frame.top;
      return hwndOf(child);
    }
  }
  return hwndOf(window);
}

UINT messageOf(MouseEvent event) {
  switch (event) {
    case MouseEvent::LeftDown: return WM_LBUTTONDOWN;
    case MouseEvent::LeftUp: return WM_LBUTTONUP;
    case MouseEvent::RightDown: return WM_RBUTTONDOWN;
    case MouseEvent::RightUp: return WM_RBUTTONUP;
    case MouseEvent::MiddleDown: return WM_MBUTTONDOWN;
    case MouseEvent::MiddleUp: return WM_MBUTTONUP;
    case MouseEvent::Wheel: return WM_MOUSEWHEEL;
  }
  return 0;
}

void updateButtonFlag(MouseEvent event) {
  DirectState& state = directState();
  switch (event) {
    case MouseEvent::LeftDown: state.left = true; break;
    case MouseEvent::LeftUp: state.left = false; break;
    case MouseEvent::RightDown: state.right = true; break;
    case MouseEvent::RightUp: state.right = false; break;
    case MouseEvent::MiddleDown: state.middle = true; break;
    case MouseEvent::MiddleUp: state.middle = false; break;
    case MouseEvent::Wheel: break;
  }
}

void sendDirectMouse(BuiltinCall* call, MouseEvent event, int32_t wheel, uintptr_t window, int32_t x, int32_t y) {
  if (!IsWindow(hwndOf(window))) return;
  if (event == MouseEvent::LeftDown) {
    DirectState& state = directState();
    state.pressWindow = window;
    state.pressX = x;
    state.pressY = y;
  }
  HWND receiver = receiverAt(window, x, y);
  const WPARAM flags = directMouseFlags(directState());
  PostMessageW(receiver, WM_MOUSEMOVE, flags, pointParam(x + 1, y + 1));
  PostMessageW(receiver, WM_MOUSEMOVE, flags, pointParam(std::max(x - 1, 0), std::max(y - 1, 0)));
  PostMessageW(receiver, WM_MOUSEMOVE, flags, pointParam(x, y));
  if (call) waitForUserModifiers(*call);
  WPARAM wParam = flags;
  if (event == MouseEvent::Wheel)
    wParam |= static_cast<WPARAM>(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(wheel, -273, 273) * WHEEL_DELTA))) << 16;
  postWithModifiers(receiver, messageOf(event), wParam, pointParam(x, y));
  windows::pumpSteps(20);
  updateButtonFlag(event);
}

// Where a direct key goes: the control under the last direct left press in
// this window, else the window's first edit, else the window.
HWND keyReceiver(uintptr_t window) {
  const DirectState& state = directState();
  if (state.pressWindow == window) {
    int32_t x = state.pressX, y = state.pressY;
    HWND receiver = receiverAt(window, x, y);
    if (receiver != hwndOf(window)) return receiver;
  }
  if (uintptr_t edit = controls::collectControl(window, controls::kEdits, false, 1); edit && edit != window) return hwndOf(edit);
  return hwndOf(window);
}

void sendDirectKey(BuiltinCall* call, int32_t key, bool up, bool afterClick, uintptr_t window) {
  if (!IsWindow(hwndOf(window))) return;
  HWND receiver = keyReceiver(window);
  if (key > 255 && key != kNumpadEnter) {
    // A character: its UTF-16 units as WM_CHAR, on the press.
    if (up) return;
    if (call) waitForUserModifiers(*call);
    for (char16_t unit : utf16Units(key)) postWithModifiers(receiver, WM_CHAR, unit, 1);
    return;
  }
  KeyEvent event = postedKey(key, scanOf);
  event.up = up;
  if (!up) {
    if (call) waitForUserModifiers(*call);
    postWithModifiers(receiver, WM_KEYDOWN, event.virtualKey, static_cast<LPARAM>(keyMessageParam(event)));
    return;
  }
  if (afterClick) windows::pumpSteps(40);
  PostMessageW(receiver, WM_KEYUP, event.virtualKey, static_cast<LPARAM>(keyMessageParam(event)));
}

// --- Touch, looked up at run time: systems before Windows 8 (and Wine)
// have none. The layouts are those of the system's headers. ---

struct PointerInfo {
  DWORD pointerType;
  UINT32 pointerId;
  UINT32 frameId;
  UINT32 pointerFlags;
  HANDLE sourceDevice;
  HWND hwndTarget;
  POINT ptPixelLocation;
  POINT ptHimetricLocation;
  POINT ptPixelLocationRaw;
  POINT ptHimetricLocationRaw;
  DWORD dwTime;
  UINT32 historyCount;
  INT32 InputData;
  DWORD dwKeyStates;
  UINT64 PerformanceCount;
  int ButtonChangeType;
};
struct PointerTouchInfo {
  PointerInfo pointerInfo;
  UINT32 touchFlags;
  UINT32 touchMask;
  RECT rcContact;
  RECT rcContactRaw;
  UINT32 orientation;
  UINT32 pressure;
};
static_assert(sizeof(void*) != 4 || sizeof(PointerTouchInfo) == 136, "POINTER_TOUCH_INFO layout");

using InitializeTouch = BOOL(WINAPI*)(UINT32, DWORD);
using InjectTouch = BOOL(WINAPI*)(UINT32, const PointerTouchInfo*);

class SystemTouch : public TouchInjector {
 public:
  void use(BuiltinCall* call) { call_ = call; }
  bool initialise() override {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    auto init = user ? reinterpret_cast<InitializeTouch>(reinterpret_cast<void*>(GetProcAddress(user, "InitializeTouchInjection"))) : nullptr;
    inject_ = user ? reinterpret_cast<InjectTouch>(reinterpret_cast<void*>(GetProcAddress(user, "InjectTouchInput"))) : nullptr;
    return init && inject_ && init(2, 3 /* TOUCH_FEEDBACK_NONE */);
  }
  void inject(std::span<const TouchPoint> frame) override {
    if (!inject_ || frame.empty()) return;
    PointerTouchInfo contacts[TouchContacts::kMaxContacts] = {};
    const size_t count = std::min(frame.size(), TouchContacts::kMaxContacts);
    for (size_t i = 0; i < count; ++i) {
      PointerTouchInfo& c = contacts[i];
      c.pointerInfo.pointerType = 2;  // PT_TOUCH
      c.pointerInfo.pointerId = frame[i].pointerId;
      c.pointerInfo.pointerFlags = frame[i].flags;
      c.pointerInfo.ptPixelLocation = {frame[i].x, frame[i].y};
      c.touchMask = 7;  // contact area, orientation, pressure
      c.orientation = 90;
      c.pressure = 32000;
      c.rcContact = {frame[i].x - 2, frame[i].y - 2, frame[i].x + 2, frame[i].y + 2};
    }
    inject_(static_cast<UINT32>(count), contacts);
  }
  void sleep(uint32_t ms) override { Sleep(ms); }
  bool stopRequested() override { return call_ && process::waitShouldEnd(*call_); }

 private:
  InjectTouch inject_ = nullptr;
  BuiltinCall* call_ = nullptr;
};

}  // namespace

bool systemSwapsButtons() { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

bool isMinimizedWindow(uintptr_t window) { return IsIconic(hwndOf(window)) != 0; }

void setCursor(int32_t x, int32_t y) { SetCursorPos(x, y); }

Point cursorPosition() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

bool asyncKeyActive(int32_t virtualKey) { return GetAsyncKeyState(virtualKey) != 0; }
bool asyncKeyDown(int32_t virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
bool keyToggled(int32_t virtualKey) { return (GetKeyState(virtualKey) & 1) != 0; }

bool foregroundImeOpen() {
  HWND foreground = GetForegroundWindow();
  if (!foreground) return false;
  // imm32 may be missing; looked up once.
  using DefaultImeWindow = HWND(WINAPI*)(HWND);
  static const DefaultImeWindow defaultIme = [] {
    HMODULE imm = LoadLibraryW(L"imm32.dll");
    return imm ? reinterpret_cast<DefaultImeWindow>(reinterpret_cast<void*>(GetProcAddress(imm, "ImmGetDefaultIMEWnd"))) : nullptr;
  }();
  HWND ime = defaultIme ? defaultIme(foreground) : nullptr;
  if (!ime) return false;
  DWORD_PTR open = 0;
  constexpr WPARAM kGetOpenStatus = 0x5;  // IMC_GETOPENSTATUS
  if (!SendMessageTimeoutW(ime, WM_IME_CONTROL, kGetOpenStatus, 0, SMTO_ABORTIFHUNG, 1000, &open)) return false;
  return open != 0;
}

void postMouseMove(uintptr_t window, uint32_t flags, int32_t x, int32_t y) {
  PostMessageW(hwndOf(window), WM_MOUSEMOVE, flags, pointParam(x, y));
}

void sendMouseEvent(BuiltinCall& call, MouseEvent event, int32_t wheel, uintptr_t window, int32_t x, int32_t y) {
  if (window) {
    sendDirectMouse(&call, event, wheel, window, x, y);
    return;
  }
  const Point at = cursorPosition();
  const int64_t data = event == MouseEvent::Wheel ? int64_t{wheel} * WHEEL_DELTA : 0;
  sendMouseInput(mouseEventFlag(event), static_cast<int32_t>(data), static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
}

void sendKeyEvent(BuiltinCall& call, int32_t key, bool up, bool afterClick, uintptr_t window) {
  if (window) {
    sendDirectKey(&call, key, up, afterClick, window);
    return;
  }
  const std::vector<KeyEvent> events = keyEvents(key, up, scanOf);
  if (events.empty()) return;
  const int32_t stateKey = events.front().unicode ? 0 : events.front().virtualKey;
  const bool wasDown = stateKey && asyncKeyDown(stateKey);
  sendKeyInputs(events);
  if (!up && stateKey && !wasDown) asyncKeyActive(stateKey);
}

void releaseHeldEntry(const HeldEntry& entry) {
  if (entry.isKey) {
    if (!entry.window) {
      sendKeyInputs(keyEvents(entry.key, true, scanOf));
      return;
    }
    if (Modifier modifier = modifierOf(entry.key); modifier != Modifier::None) {
      DirectState& state = directState();
      (modifier == Modifier::Shift ? state.shift : modifier == Modifier::Control ? state.control : state.alt) = 0;
      return;
    }
    sendDirectKey(nullptr, entry.key, true, false, entry.window);
    return;
  }
  const MouseEvent release = releaseEvent(entry.button);
  if (entry.window) {
    const DirectState& state = directState();
    const bool pressedHere = state.pressWindow == entry.window;
    sendDirectMouse(nullptr, release, 0, entry.window, pressedHere ? state.pressX : 0, pressedHere ? state.pressY : 0);
    return;
  }
  // The button goes up at the desktop's centre, where it is least likely
  // to finish a drag on something that matters.
  const windows::ScreenRect desktop = windows::virtualDesktop();
  sendMouseInput(mouseEventFlag(release), 0, desktop.left + desktop.width() / 2, desktop.top + desktop.height() / 2);
}

TouchInjector& touchInjector(BuiltinCall* call) {
  static SystemTouch touch;
  touch.use(call);
  return touch;
}

void sendShortcut(BuiltinCall& call, uintptr_t window, const std::vector<int32_t>& keys) {
  HWND hwnd = hwndOf(window);
  const uintptr_t mainWindow = windows::programWindow(call.host().services(), ProgramWindow::Main);
  auto settle = [](int32_t ms, int32_t steps) {
    Sleep(static_cast<DWORD>(ms));
    windows::pumpSteps(steps);
  };
  windows::waitResponsive(window);
  const bool minimized = IsIconic(hwnd) != 0;
  const bool hidden = !IsWindowVisible(hwnd);
  HWND previous = nullptr;
  RECT old{};
  if (minimized || hidden) {
    // The window active before, to be active again afterwards (restoring
    // activates the restored one).
    previous = GetForegroundWindow();
    ShowWindow(hwnd, minimized ? SW_RESTORE : SW_SHOW);
    GetWindowRect(hwnd, &old);
    // Out of sight while it takes the keys.
    SetWindowPos(hwnd, nullptr, 999999, 999999, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  windows::activateWindow(window, windows::Activation::Normal, mainWindow);
  std::vector<int32_t> kept;
  for (int32_t key : keys) {
    if (process::waitShouldEnd(call)) break;
    windows::waitResponsive(window);
    settle(20, 40);
    // Under X the window moved out of sight may lose the foreground a moment
    // after it got it; a key sent then would go to another window.
    if (GetForegroundWindow() != hwnd) windows::activateWindow(window, windows::Activation::Normal, mainWindow);
    sendKeyInputs(keyEvents(key, false, scanOf));
    if (isHeldShortcutKey(key)) kept.push_back(key);
    else sendKeyInputs(keyEvents(key, true, scanOf));
  }
  settle(20, 40);
  for (auto key = kept.rbegin(); key != kept.rend(); ++key) sendKeyInputs(keyEvents(*key, true, scanOf));
  settle(20, 40);
  if (minimized || hidden) {
    SetWindowPos(hwnd, nullptr, old.left, old.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, minimized ? SW_MINIMIZE : SW_HIDE);
    if (previous && previous != hwnd && IsWindow(previous))
      windows::activateWindow(reinterpret_cast<uintptr_t>(previous), windows::Activation::Normal, mainWindow);
  }
}

}  // namespace vorn::builtins::input
