// What the item functions do to a found control: the posted click at a
// client point, the control focus, one key sent to the control and the
// arrow-key pair that makes a program notice a selection set by message.
// The Windows build acts; the host build has no windows and does nothing.
#pragma once
#include <cstdint>

namespace vorn::builtins::controls {

// Option bits of the item kinds these operations read.
constexpr uint32_t kBackground = 0x200;   // CLK_BACK: leave the window where it is
constexpr uint32_t kMouseMove = 0x400;    // CLK_MUSMOVE
constexpr uint32_t kLeftClick = 0x800;    // CLK_LEFTCLK
constexpr uint32_t kRightClick = 0x1000;  // CLK_RIGHTCLK
constexpr uint32_t kDoubleClick = 0x2000; // CLK_DBLCLK
constexpr uint32_t kClickOptions = kLeftClick | kRightClick | kDoubleClick;

// Posts a click at a client point of the control: the right button with
// kRightClick, else the left; doubled with kDoubleClick. The process runs
// at real-time priority only while it posts.
void postClick(uintptr_t control, int32_t x, int32_t y, uint32_t options);

// Brings the window forward and gives the control the keyboard focus,
// unless `background`.
void focusControl(uintptr_t window, uintptr_t control, bool background);

// Control focus, then a key down and up sent to the control and a
// round trip through the control and the window, so the key is handled
// when this returns (or the program did not answer within a second).
void sendSingleKey(uintptr_t window, uintptr_t control, uint16_t virtualKey, bool background);

enum class ArrowPair : uint8_t { DownUp, UpDown, RightLeft, LeftRight };
// Lists: away from the item and back, so the first item goes down first.
inline ArrowPair listArrowPair(bool firstItem) { return firstItem ? ArrowPair::DownUp : ArrowPair::UpDown; }
// Sliders: a target value of 0 goes right first.
inline ArrowPair sliderArrowPair(bool targetZero) {
  return targetZero ? ArrowPair::RightLeft : ArrowPair::LeftRight;
}
// The two keys with the window's redraw held back between them; activates
// the window first unless `background`, and waits until it answers.
void sendArrowPair(uintptr_t window, uintptr_t control, ArrowPair pair, bool background,
                   uintptr_t programMainWindow);

}  // namespace vorn::builtins::controls
