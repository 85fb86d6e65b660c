// The bodies of the input family over the window system's input seam.
#include <chrono>
#include <cmath>
#include <thread>
#include "builtins/input/held_input.h"
#include "builtins/input/hot_keys.h"
#include "builtins/input/input_family.h"
#include "builtins/input/input_lock.h"
#include "builtins/input/input_messages.h"
#include "builtins/input/input_state.h"
#include "builtins/input/input_system.h"
#include "builtins/input/touch_contacts.h"
#include "builtins/input_clock.h"
#include "builtins/process/process_functions.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/recent_action.h"
#include "builtins/windows/window_ids.h"
#include "platform/clock.h"
#include "platform/scope_guard.h"
#include "platform/window_handles.h"

namespace vorn::builtins::input {

namespace {

using windows::MouseOrigin;
using windows::OriginMode;

// sleepInCall takes seconds.
void waitMs(BuiltinCall& call, double ms) {
  process::sleepInCall(call, ms / 1000.0);
}

// True only for thread slot 0 when the host has an input clock.
bool mainScript(BuiltinCall& call) { return call.threadSlot() == 0 && call.host().inputClock() != nullptr; }

// False when a stop came during the wait: the action is not sent.
bool waitBeforeMouse(BuiltinCall& call, double wait, MouseAction action) {
  // The input clock is used only on thread slot 0. mouseWait picks the kind of wait from the
  // requested time, the clock's credit and the action.
  const InputClock* clock = call.threadSlot() == 0 ? call.host().inputClock() : nullptr;
  const WaitPlan plan = mouseWait(wait, clock ? clock->credit() : 0, clock != nullptr, action);
  switch (plan.kind) {
    case WaitKind::Span: waitMs(call, plan.ms); break;
    case WaitKind::Yield: std::this_thread::yield(); break;
    case WaitKind::SleepOne: std::this_thread::sleep_for(std::chrono::milliseconds(1)); break;
    case WaitKind::None: break;
  }
  return !process::waitShouldEnd(call);
}

// Answers window questions for origin handling from the live system.
class SystemWindowFacts : public WindowFacts {
 public:
  uintptr_t windowOfId(int64_t id) override { return builtins::windowOfId(id); }
  bool isWindow(uintptr_t handle) override { return platform::isWindowHandle(handle); }
  bool isMinimized(uintptr_t handle) override { return isMinimizedWindow(handle); }
  ScreenRect visibleFrame(uintptr_t handle) override { return windows::visibleFrame(handle); }
  ScreenRect clientOnScreen(uintptr_t handle) override { return windows::clientOnScreen(handle); }
};

// Each thread slot keeps its own origin.
MouseOrigin& originOf(BuiltinCall& call) { return windows::automationContext(call.threadSlot()).mouse; }

// A target of -1, set by setMouseOrigin for a missing window, still counts as direct mode, and
// directWindow then gives 0.
bool directMode(const MouseOrigin& origin) { return origin.target != 0 && origin.mode == OriginMode::Direct; }

// The window of direct mode, 0 when the stored target is no window (the
// action is then dropped).
uintptr_t directWindow(const MouseOrigin& origin) {
  // The origin's target is resolved into a window at each action.
  SystemWindowFacts facts;
  return originWindow(origin, facts);
}

// Clamps client coordinates to the signed 16-bit range, so 40000 becomes 32767.
int32_t clientCoordinate(int64_t value) {
  return static_cast<int32_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

int32_t screenCoordinate(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

// Accepts the codes 0, 1, 2, 5 and 7 as Button values. Any other code is handled as Left for the
// wait and then dropped.
bool knownButton(int64_t button) { return button == 0 || button == 1 || button == 2 || button == 5 || button == 7; }

// The key codes that asyncKeyDown and asyncKeyActive read for buttons: 1 left, 2 right, 4 middle.
int32_t buttonKey(Button button) { return button == Button::Right ? 2 : button == Button::Middle ? 4 : 1; }

}  // namespace

// MMV: waits, then either posts a move to the direct window with the held-button and modifier
// flags, or shifts the point by the origin, clamps it to the desktop and moves the cursor.
Status moveMouse(BuiltinCall& call, Value& result) {
  result = Value();
  if (!waitBeforeMouse(call, call.number(2), MouseAction::Move)) return Status::ok();
  MouseOrigin& origin = originOf(call);
  if (directMode(origin)) {
    if (uintptr_t window = directWindow(origin)) {
      uint32_t flags;
      {
        // The section is held only while the flags are read, not while the message is posted.
        const auto entered = enterSection(inputSection());
        flags = directMouseFlags(directState());
      }
      postMouseMove(window, flags, clientCoordinate(call.integer(0)), clientCoordinate(call.integer(1)));
    }
    return Status::ok();
  }
  SystemWindowFacts facts;
  const Point point = clampToDesktop(shiftByOrigin(origin, {call.integer(0), call.integer(1)}, facts), windows::virtualDesktop());
  setCursor(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
  return Status::ok();
}

Status pressButton(BuiltinCall& call, Value& result) {
  result = Value();
  const int64_t which = call.integer(0);
  const int64_t actionCode = call.integer(1);
  const Button given = knownButton(which) ? static_cast<Button>(which) : Button::Left;
  const ButtonAction action = actionCode == 1 ? ButtonAction::Down : actionCode == 2 ? ButtonAction::Up : ButtonAction::Click;
  // A touch release skips the wait so it always gets through. For any other action, a stop during
  // the wait drops it.
  if (!(given == Button::Touch && action == ButtonAction::Up) && !waitBeforeMouse(call, call.number(4), MouseAction::Button))
    return Status::ok();
  if (!knownButton(which)) return Status::ok();

  MouseOrigin& origin = originOf(call);
  const bool direct = directMode(origin);
  uintptr_t window = 0;
  Point point{call.integer(2), call.integer(3)};
  if (direct) {
    window = directWindow(origin);
    // Touch is not sent in direct mode.
    if (!window || given == Button::Touch) return Status::ok();
  } else if (call.count() > 2) {
    SystemWindowFacts facts;
    auto inside = buttonPoint(shiftByOrigin(origin, point, facts), windows::virtualDesktop());
    if (!inside) return Status::ok();
    point = *inside;
    setCursor(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
  } else {
    point = cursorPosition();
  }

  const auto entered = enterSection(inputSection());
  if (given == Button::Touch) {
    // A down is held back when the next statement is also a touch down.
    const bool holdBack = action == ButtonAction::Down && isTouchDownStatement(call.host().followingStatement());
    auto outcome = touchContacts().act(action, screenCoordinate(point.x), screenCoordinate(point.y), call.number(4),
                                       touchInjector(&call), holdBack);
    if (outcome == TouchContacts::Outcome::TooManyContacts) return Status::failure(inputMessage(InputMessage::TouchLimit));
    // Only a release on the main script marks the recent action.
    if (outcome == TouchContacts::Outcome::Released && mainScript(call)) windows::markRecentAction();
    return Status::ok();
  }
  const int32_t x = clientCoordinate(point.x), y = clientCoordinate(point.y);
  if (given == Button::Wheel) {
    // The action code doubles as the wheel amount, clamped to plus or minus 1000000; 120 passes
    // unchanged.
    sendMouseEvent(call, MouseEvent::Wheel, static_cast<int32_t>(actionCode < -1000000 ? -1000000 : actionCode > 1000000 ? 1000000 : actionCode),
                   window, x, y);
    return Status::ok();
  }
  // System presses follow the user's button swap. Direct-mode messages use the button as given.
  const Button button = direct ? given : swapped(given, buttonsSwapped());
  const HeldEntry entry{false, button, 0, window};
  if (action != ButtonAction::Up) {
    const bool wasDown = asyncKeyDown(buttonKey(button));
    sendMouseEvent(call, pressEvent(button), 0, window, x, y);
    // Reading the state again takes our own press off the "pressed since"
    // record, so it is not later taken for the user's.
    if (!wasDown) asyncKeyActive(buttonKey(button));
    // Recorded so endRun can let go of a button the script never releases.
    heldInput().press(entry);
  }
  // A click keeps the button down for 20 ms.
  if (action == ButtonAction::Click) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (action != ButtonAction::Down) {
    sendMouseEvent(call, releaseEvent(button), 0, window, x, y);
    heldInput().release(entry);
    if (mainScript(call)) {
      // Uses the button as given, before the swap.
      if (given == Button::Left) windows::markRecentAction();
      if (given == Button::Right) windows::clearRecentAction();
    }
  }
  return Status::ok();
}

// KBD: waits first, then drops codes outside 1 to kLastCodePoint and direct targets that are no
// window. A down or a click adds the held entry and an up or a click removes it.
Status pressKey(BuiltinCall& call, Value& result) {
  result = Value();
  waitMs(call, keyWaitMs(call.number(2)));
  if (process::waitShouldEnd(call)) return Status::ok();
  const int64_t code = call.integer(0);
  const int64_t actionCode = call.integer(1);
  if (code <= 0 || code > kLastCodePoint) return Status::ok();
  const int32_t key = static_cast<int32_t>(code);
  const ButtonAction action = actionCode == 1 ? ButtonAction::Down : actionCode == 2 ? ButtonAction::Up : ButtonAction::Click;
  const MouseOrigin& origin = originOf(call);
  uintptr_t window = 0;
  if (directMode(origin)) {
    window = directWindow(origin);
    if (!window) return Status::ok();
  }
  const auto entered = enterSection(inputSection());
  const HeldEntry entry{true, Button::Left, key, window};
  // In direct mode a modifier sends no event; it is only stored in DirectState, and a release
  // stores 0.
  const Modifier modifier = window ? modifierOf(key) : Modifier::None;
  auto keepModifier = [&](int32_t value) {
    DirectState& state = directState();
    (modifier == Modifier::Shift ? state.shift : modifier == Modifier::Control ? state.control : state.alt) = value;
  };
  if (action != ButtonAction::Up) {
    if (modifier != Modifier::None) {
      keepModifier(key);
    } else {
      // The script's own hot keys on this key must not fire from it.
      const std::vector<int32_t> paused = window ? std::vector<int32_t>() : pauseHotKeysForKey(key);
      sendKeyEvent(call, key, false, false, window);
      // The list is empty in direct mode, so nothing is resumed.
      resumeHotKeys(paused);
    }
    heldInput().press(entry);
  }
  if (action != ButtonAction::Down) {
    if (modifier != Modifier::None) keepModifier(0);
    else sendKeyEvent(call, key, true, action == ButtonAction::Click, window);
    heldInput().release(entry);
    // Both Enter and numpad Enter mark the recent action.
    if ((key == 13 || key == kNumpadEnter) && mainScript(call)) windows::markRecentAction();
  }
  return Status::ok();
}

// SCKEY: arguments from 1 on are key codes, and out-of-range ones are skipped. If any key is Alt,
// the input lock is suspended for the send. Afterwards 40 pump steps and 20 ms pass before
// returning.
Status sendShortcutKeys(BuiltinCall& call, Value& result) {
  result = Value();
  if (call.text(1).empty()) return Status::ok();
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  std::vector<int32_t> keys;
  bool alt = false;
  for (size_t i = 1; i < call.count(); ++i) {
    const int64_t key = call.integer(i);
    if (key <= 0 || key > kLastCodePoint) continue;
    keys.push_back(static_cast<int32_t>(key));
    alt |= isAltKey(static_cast<int32_t>(key));
  }
  // This uses a separate section from inputSection.
  const auto entered = enterSection(shortcutSection());
  if (alt) suspendInputLock();
  {
    // Restores the lock even when sendShortcut exits early or throws.
    platform::ScopeGuard resume([alt] {
      if (alt) resumeInputLock();
    });
    sendShortcut(call, window, keys);
  }
  if (mainScript(call)) windows::markRecentAction();
  windows::pumpSteps(40);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return Status::ok();
}

Status setMouseOrigin(BuiltinCall& call, Value& result) {
  result = Value();
  const int64_t id = call.integer(0);
  // -1 leaves the origin as it was.
  if (id == -1) return Status::ok();
  MouseOrigin& origin = originOf(call);
  origin.target = id;
  // The mode code is cast without a range check.
  origin.mode = static_cast<OriginMode>(static_cast<int32_t>(call.integer(1)));
  origin.captureKind = static_cast<int32_t>(call.integer(2));
  if (origin.mode == OriginMode::Direct && id != 0) {
    {
      const auto entered = enterSection(inputSection());
      DirectState& state = directState();
      // A new direct target starts with no modifier or button held.
      state.shift = state.control = state.alt = 0;
      state.left = state.right = state.middle = false;
    }
    // The window is resolved once: an ID of the table, else a handle.
    const uintptr_t window = windowOfIdOrHandle(id);
    // A target that names no window keeps direct mode, so actions are
    // dropped instead of going to the screen.
    origin.target = window ? static_cast<int64_t>(window) : -1;
  }
  return Status::ok();
}

// Codes 10000 to 10004 report toggle states and the IME. Any other code is read as a key, with
// numpad Enter read as 13. Under the button swap, 1 and 2 trade places (3 - 1 = 2), and codes
// outside 1 to 255 give false.
Status getKeyState(BuiltinCall& call, Value& result) {
  const int64_t code = call.integer(0);
  bool state = false;
  switch (code) {
    case 10000: state = keyToggled(0x90); break;  // VK_NUMLOCK
    case 10001: state = keyToggled(0x14); break;  // VK_CAPITAL
    case 10002: state = keyToggled(0x91); break;  // VK_SCROLL
    case 10003: state = keyToggled(0x15); break;  // VK_KANA
    case 10004: state = foregroundImeOpen(); break;
    default: {
      int64_t key = code == kNumpadEnter ? 13 : code;
      if (buttonsSwapped() && (key == 1 || key == 2)) key = 3 - key;
      if (key < 1 || key > 255) break;
      state = asyncKeyActive(static_cast<int32_t>(key));
      if (key == 1 || key == 2 || key == 4) {
        const auto button = key == 1 ? windows::MouseButton::Left : key == 2 ? windows::MouseButton::Right : windows::MouseButton::Middle;
        // The latch is taken before `|| state`, so a set latch is consumed even when the key is
        // already down.
        state = windows::takeButtonLatch(button) || state;
      }
    }
  }
  result = Value::boolean(state);
  return Status::ok();
}

}  // namespace vorn::builtins::input
