// The arithmetic of CHKIMG, PEEKCOLOR and SAVEIMG apart from the system:
// the searched area, the colour kinds, the saved file's name and depth.
#pragma once
#include <cstdint>
#include <optional>
#include "builtins/images/bmp_format.h"
#include "builtins/images/image_messages.h"
#include "builtins/windows/window_geometry.h"
#include "platform/text.h"

namespace vorn::builtins::images {

using windows::ScreenRect;

// An argument of CHKIMG's area, absent when the script left it out.
using Coordinate = std::optional<int64_t>;

// Where CHKIMG looks: relative to `window` (0: the screen) and in the
// caller's coordinates at once, so a hit at (hx, hy) in the capture is at
// (x + hx, y + hy) for the script.
struct SearchArea {
  int64_t x = 0, y = 0;
  int64_t width = 0, height = 0;
};

// Without a mouse origin: the desktop's part the four edges name (x2 and
// y2 included), missing ones at the desktop's edges.
SearchArea screenSearchArea(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, const ScreenRect& desktop);
// With a mouse-origin window of `size` (its frame or client area).
SearchArea windowSearchArea(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int64_t width,
                            int64_t height);

// PEEKCOLOR's colour kinds.
inline constexpr int64_t kColourRgb = 3, kColourRed = 4, kColourGreen = 5, kColourBlue = 6;
// A pixel (0x00RRGGBB) as PEEKCOLOR gives it: 0x00BBGGRR, or by the kind.
int64_t peekColourValue(uint32_t pixel, int64_t kind);

// SAVEIMG's format: a JPEG quality 1..100, else the BMP depth.
struct SaveFormat {
  bool jpeg = false;
  int quality = 0;
  int bits = 24;
};
SaveFormat saveFormatOf(int64_t depth);
// The name the picture is written to: as given when its extension fits the
// format, else with ".bmp" or ".jpg" added (a trailing "." dropped first).
Text savedFileName(TextView name, bool jpeg);

// CHKIMG's template name: its extension changed to ".BMP".
Text templateFileName(TextView name);

// The message of a BMP problem, for "It is the BMP file incorrect".
ImageMessage bmpProblemMessage(BmpProblem problem);

}  // namespace vorn::builtins::images
