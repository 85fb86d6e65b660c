// Facts about the screen and the cursor that scripts read as system
// variables (G_MOUSE_X, G_SCREEN_W, ...). Each call asks the system afresh;
// under Wine one call costs tens to hundreds of microseconds, so callers ask
// only when a script reads the value. Safe from any thread.
//
// The host build has no screen; it answers as the test display does (Xvfb
// at 1280x1024, 32 bits per pixel) with the cursor at its centre, so
// headless runs give fixed, plausible numbers.
#pragma once
#include <cstdint>

namespace vorn::platform {

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// The cursor in screen coordinates; 0,0 when the system cannot tell (no
// desktop to read it from).
ScreenPoint cursorPosition();

// The virtual desktop: the bounding box of all monitors.
int32_t virtualScreenWidth();
int32_t virtualScreenHeight();

// Colour depth of the screen in bits: planes times bits per pixel.
int32_t screenColourBits();

}  // namespace vorn::platform
