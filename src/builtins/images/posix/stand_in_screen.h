// The host build's screen and clipboard: a picture and a packed DIB that
// tests set, so the image bodies run whole without a window system. The
// screen's top-left pixel is the desktop's top-left.
#pragma once
#include <string>
#include "builtins/images/bmp_format.h"

namespace vorn::builtins::images {

struct StandInScreen {
  Picture screen;         // empty: every capture fails
  std::string clipboard;  // empty: no bitmap on the clipboard
};

StandInScreen& standInScreen();

}  // namespace vorn::builtins::images
