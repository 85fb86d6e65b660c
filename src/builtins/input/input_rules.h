// The arithmetic of synthesised input, free of any window system: how long
// to wait before an action, where a point lands after the mouse origin,
// which events a key or a button becomes, and the flags direct messages
// carry. The input bodies and their tests share it.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "builtins/windows/automation_context.h"
#include "builtins/windows/window_geometry.h"

namespace vorn::builtins::input {

using windows::ScreenRect;

// --- The wait before an action ---

enum class WaitKind : uint8_t { None, Yield, SleepOne, Span };
struct WaitPlan {
  WaitKind kind = WaitKind::None;
  double ms = 0;  // for Span
};
// MMV and BTN: on the main script thread the credit of time already spent
// since the last built-in is taken off; what little is left over still gives
// way (a yield for MMV, a 1 ms sleep for BTN). NaN and negative waits wait
// nothing.
enum class MouseAction : uint8_t { Move, Button };
WaitPlan mouseWait(double waitMs, int32_t credit, bool mainScript, MouseAction action);
// KBD always waits its argument, at least 2 ms.
double keyWaitMs(double waitMs);

// --- Coordinates ---

struct Point {
  int64_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// What the origin transform needs to know about windows.
class WindowFacts {
 public:
  virtual ~WindowFacts() = default;
  virtual uintptr_t windowOfId(int64_t id) = 0;  // strict form, 0 none
  virtual bool isWindow(uintptr_t handle) = 0;
  virtual bool isMinimized(uintptr_t handle) = 0;
  virtual ScreenRect visibleFrame(uintptr_t handle) = 0;
  virtual ScreenRect clientOnScreen(uintptr_t handle) = 0;
};

// The window the origin names now, 0 when none: in direct mode the stored
// handle; otherwise an ID, or, when that names nothing, the number itself
// if it is a window handle.
uintptr_t originWindow(const windows::MouseOrigin& origin, WindowFacts& facts);
// Refreshes the cached origin point and shifts (x, y) by it. A minimised or
// vanished target keeps the point it was last seen at.
Point shiftByOrigin(windows::MouseOrigin& origin, Point point, WindowFacts& facts);

// MMV: the point pulled inside the desktop.
Point clampToDesktop(Point point, const ScreenRect& desktop);
// BTN: a point exactly on the right or bottom edge moves in by one pixel; a
// point still outside gives nothing (the click is dropped).
std::optional<Point> buttonPoint(Point point, const ScreenRect& desktop);
// The absolute coordinate SendInput wants for a desktop pixel (0..65535
// across the desktop), rounded up so it maps back onto the same pixel.
int32_t absoluteCoordinate(int64_t pixel, int32_t origin, int32_t extent);

// --- Buttons ---

enum class Button : uint8_t { Left = 0, Right = 1, Middle = 2, Wheel = 5, Touch = 7 };
enum class ButtonAction : uint8_t { Click = 0, Down = 1, Up = 2 };
enum class MouseEvent : uint8_t { LeftDown, LeftUp, RightDown, RightUp, MiddleDown, MiddleUp, Wheel };
// MOUSEEVENTF_ bits of an event.
uint32_t mouseEventFlag(MouseEvent event);
MouseEvent pressEvent(Button button);
MouseEvent releaseEvent(Button button);
// The swapped buttons of the system: LEFT and RIGHT change places.
Button swapped(Button button, bool swap);

// --- The direct-mode state: modifiers KBD holds, buttons it pressed ---

struct DirectState {
  int32_t shift = 0, control = 0, alt = 0;  // the code given, 0 when up
  bool left = false, right = false, middle = false;
  uintptr_t pressWindow = 0;  // the last direct left press
  int32_t pressX = 0, pressY = 0;
};
// MK_ flags of a direct mouse message.
uint32_t directMouseFlags(const DirectState& state);
// Shift, Ctrl or Alt in any of their forms: which member of the state.
enum class Modifier : uint8_t { None, Shift, Control, Alt };
Modifier modifierOf(int32_t key);
// Keys SCKEY presses and keeps until the end: the modifiers and Win keys.
bool isHeldShortcutKey(int32_t key);
bool isAltKey(int32_t key);
// A statement BTN(TOUCH, DOWN, ...) (the constants or their values 7 and
// 1): a touch DOWN right before it waits to go down with its contact.
bool isTouchDownStatement(TextView statement);

// --- Keys ---

constexpr int32_t kNumpadEnter = 901;
constexpr int32_t kLastCodePoint = 0x10FFFF;
// Codes KBD can send: virtual keys 1..255, the keypad Enter, characters
// 256..U+10FFFF.
bool isSendableKey(int32_t key);

struct KeyEvent {
  uint16_t virtualKey = 0;
  uint16_t scan = 0;
  bool extended = false;
  bool up = false;
  bool unicode = false;
  bool operator==(const KeyEvent&) const = default;
};
// The system-queue events of one key press or release. `scanOf` maps a
// virtual key to its scan code. A character beyond U+FFFF is its surrogate
// pair, two events.
std::vector<KeyEvent> keyEvents(int32_t key, bool up, uint16_t (*scanOf)(uint16_t));
// A virtual key as it is sent (system queue or posted): the right-hand modifiers and keypad Enter
// become the generic key with the extended flag.
KeyEvent postedKey(int32_t key, uint16_t (*scanOf)(uint16_t));
// lParam of a posted WM_KEYDOWN / WM_KEYUP.
uint32_t keyMessageParam(const KeyEvent& event);
// UTF-16 units of a character code (one, or a surrogate pair).
std::vector<char16_t> utf16Units(int32_t code);

}  // namespace vorn::builtins::input
