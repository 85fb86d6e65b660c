#include "builtins/input/input_rules.h"
#include <algorithm>
#include <cmath>
#include "source/script_scanner.h"

namespace vorn::builtins::input {

WaitPlan mouseWait(double waitMs, int32_t credit, bool mainScript, MouseAction action) {
  const double remainder = mainScript ? waitMs - credit : waitMs;
  if (remainder > 0) return {WaitKind::Span, remainder};
  if (remainder >= -9 && remainder <= 0) return {action == MouseAction::Move ? WaitKind::Yield : WaitKind::SleepOne, 0};
  return {};
}

double keyWaitMs(double waitMs) { return waitMs > 2 ? waitMs : 2; }

uintptr_t originWindow(const windows::MouseOrigin& origin, WindowFacts& facts) {
  if (origin.target == 0) return 0;
  if (origin.target < 0 || static_cast<uint64_t>(origin.target) > UINTPTR_MAX) return 0;
  const uintptr_t raw = static_cast<uintptr_t>(origin.target);
  if (origin.mode == windows::OriginMode::Direct) return facts.isWindow(raw) ? raw : 0;
  if (uintptr_t window = facts.windowOfId(origin.target)) return window;
  return facts.isWindow(raw) ? raw : 0;
}

Point shiftByOrigin(windows::MouseOrigin& origin, Point point, WindowFacts& facts) {
  if (origin.target == 0) {
    origin.originX = origin.originY = 0;
  } else if (uintptr_t window = originWindow(origin, facts); window && !facts.isMinimized(window)) {
    const ScreenRect rect =
        origin.mode == windows::OriginMode::Window ? facts.visibleFrame(window) : facts.clientOnScreen(window);
    origin.originX = rect.left;
    origin.originY = rect.top;
  }
  return {point.x + origin.originX, point.y + origin.originY};
}

Point clampToDesktop(Point point, const ScreenRect& desktop) {
  const int64_t right = desktop.left + std::max<int64_t>(desktop.width(), 1) - 1;
  const int64_t bottom = desktop.top + std::max<int64_t>(desktop.height(), 1) - 1;
  return {std::clamp<int64_t>(point.x, desktop.left, right), std::clamp<int64_t>(point.y, desktop.top, bottom)};
}

std::optional<Point> buttonPoint(Point point, const ScreenRect& desktop) {
  const int64_t right = int64_t{desktop.left} + desktop.width();
  const int64_t bottom = int64_t{desktop.top} + desktop.height();
  if (point.x == right) --point.x;
  if (point.y == bottom) --point.y;
  if (point.x < desktop.left || point.x >= right || point.y < desktop.top || point.y >= bottom) return std::nullopt;
  return point;
}

int32_t absoluteCoordinate(int64_t pixel, int32_t origin, int32_t extent) {
  if (extent <= 1) return 0;
  const int64_t offset = std::clamp<int64_t>(pixel - origin, 0, extent - 1);
  return static_cast<int32_t>((offset * 65536 + extent - 1) / extent);
}

uint32_t mouseEventFlag(MouseEvent event) {
  switch (event) {
    case MouseEvent::LeftDown: return 0x0002;
    case MouseEvent::LeftUp: return 0x0004;
    case MouseEvent::RightDown: return 0x0008;
    case MouseEvent::RightUp: return 0x0010;
    case MouseEvent::MiddleDown: return 0x0020;
    case MouseEvent::MiddleUp: return 0x0040;
    case MouseEvent::Wheel: return 0x0800;
  }
  return 0;
}

MouseEvent pressEvent(Button button) {
  return button == Button::Right ? MouseEvent::RightDown : button == Button::Middle ? MouseEvent::MiddleDown : MouseEvent::LeftDown;
}

MouseEvent releaseEvent(Button button) {
  return button == Button::Right ? MouseEvent::RightUp : button == Button::Middle ? MouseEvent::MiddleUp : MouseEvent::LeftUp;
}

Button swapped(Button button, bool swap) {
  if (!swap) return button;
  return button == Button::Left ? Button::Right : button == Button::Right ? Button::Left : button;
}

uint32_t directMouseFlags(const DirectState& state) {
  uint32_t flags = 0;
  if (state.left) flags |= 0x0001;     // MK_LBUTTON
  if (state.right) flags |= 0x0002;    // MK_RBUTTON
  if (state.shift) flags |= 0x0004;    // MK_SHIFT
  if (state.control) flags |= 0x0008;  // MK_CONTROL
  if (state.middle) flags |= 0x0010;   // MK_MBUTTON
  return flags;
}

Modifier modifierOf(int32_t key) {
  switch (key) {
    case 16: case 160: case 161: return Modifier::Shift;
    case 17: case 162: case 163: return Modifier::Control;
    case 18: case 164: case 165: return Modifier::Alt;
    default: return Modifier::None;
  }
}

bool isHeldShortcutKey(int32_t key) { return modifierOf(key) != Modifier::None || key == 91 || key == 92; }

bool isAltKey(int32_t key) { return key == 18 || key == 164 || key == 165; }

bool isSendableKey(int32_t key) { return key > 0 && key <= kLastCodePoint; }

namespace {

bool extendedKey(int32_t key) {
  return (key >= 33 && key <= 40) || key == 45 || key == 46 || key == 111;
}

}  // namespace

KeyEvent postedKey(int32_t key, uint16_t (*scanOf)(uint16_t)) {
  KeyEvent event;
  int32_t sent = key;
  switch (key) {
    case 161: sent = 16; event.extended = true; break;
    case 163: sent = 17; event.extended = true; break;
    case 165: sent = 18; event.extended = true; break;
    case kNumpadEnter: sent = 13; event.extended = true; break;
    default: event.extended = extendedKey(key); break;
  }
  event.virtualKey = static_cast<uint16_t>(sent);
  // The keypad Enter has no scan code of its own: it is Enter's, extended.
  event.scan = key <= 255 ? scanOf(static_cast<uint16_t>(key)) : 0;
  if (event.scan == 0) event.scan = scanOf(event.virtualKey);
  return event;
}

std::vector<char16_t> utf16Units(int32_t code) {
  if (code <= 0xFFFF) return {static_cast<char16_t>(code)};
  const int32_t v = code - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

std::vector<KeyEvent> keyEvents(int32_t key, bool up, uint16_t (*scanOf)(uint16_t)) {
  if (!isSendableKey(key)) return {};
  if (key > 255 && key != kNumpadEnter) {
    std::vector<KeyEvent> events;
    for (char16_t unit : utf16Units(key)) events.push_back({0, unit, false, up, true});
    return events;
  }
  KeyEvent event = postedKey(key, scanOf);
  event.up = up;
  return {event};
}

uint32_t keyMessageParam(const KeyEvent& event) {
  uint32_t param = 1u | (uint32_t{event.scan & 0xFFu} << 16);
  if (event.extended) param |= 1u << 24;
  if (event.up) param |= (1u << 30) | (1u << 31);
  return param;
}

bool isTouchDownStatement(TextView statement) {
  const CallText call = splitCallText(trim(statement));
  if (!call.closed || asciiUpper(withoutGlobalPrefix(call.name)) != u"BTN") return false;
  const std::vector<Text> arguments = splitArguments(call.arguments);
  auto is = [&](size_t i, TextView name, TextView value) {
    return i < arguments.size() && (asciiUpper(arguments[i]) == name || arguments[i] == value);
  };
  return is(0, u"TOUCH", u"7") && is(1, u"DOWN", u"1");
}

}  // namespace vorn::builtins::input
