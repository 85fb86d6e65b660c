// TFMjiHide: a borderless, stay-on-top 1x1 window kept far off screen. Shown
// for an instant over a point, it makes the window beneath repaint there
// while POSACC captures the text drawn.
#pragma once
#include "ui/win32/window_base.h"

namespace vorn::ui::win32 {

inline constexpr wchar_t kRepaintProbeClass[] = L"TFMjiHide";

class RepaintProbe : public BaseWindow {
 public:
  bool create();
  // Shows the probe over (x, y), then hides it and puts it back off screen.
  void flashAt(int x, int y);
};

}  // namespace vorn::ui::win32
