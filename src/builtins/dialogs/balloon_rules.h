// The balloon's portable rules: its shape for each direction (where the
// label sits, the outline polygon the window is clipped to), the colour key
// of the see-through modes and the opacity of the translucent ones.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/text.h"

namespace vorn::builtins::dialogs {

struct ShapePoint {
  int32_t x = 0, y = 0;
  bool operator==(const ShapePoint&) const = default;
};

struct BalloonShape {
  int32_t width = 0, height = 0;  // the window
  ShapePoint label;
  std::vector<ShapePoint> outline;
  bool clipped = false;  // directions 1 to 4: the window is clipped to the outline
};

// W = label width + 20, H = label height + 20, the tail at a third of H.
BalloonShape balloonShape(int64_t direction, int32_t labelWidth, int32_t labelHeight);

enum class BalloonLook : uint8_t { Opaque, SeeThrough, SeeThroughNoOutline, Translucent };

struct BalloonTransparency {
  BalloonLook look = BalloonLook::Opaque;
  uint8_t opacity = 255;  // Translucent only
};

// 0 opaque, -1 see-through background, -2 the same without the outline,
// anything else clamped to 0..255: opacity 255 - t, at least 8.
BalloonTransparency balloonTransparency(int64_t transparency);

// The colour made transparent in the see-through modes: one below the
// background, two below when that is the text colour, above when below
// would be negative.
int64_t balloonKeyColour(int64_t backColour, int64_t textColour);

inline constexpr int64_t kBalloonYellow = 0x00FFFF;  // as the system writes RGB(255, 255, 0)

// The background the balloon is filled with.
int64_t balloonBackground(const BalloonTransparency& t, int64_t backColour, int64_t textColour);

inline constexpr int32_t kBalloonFontPixels = 13;
inline constexpr int32_t kBalloonSmallestFont = 6;

// The font size used: the given one, or when 0 the default, never below 6.
int32_t balloonFontSize(int64_t given, int32_t defaultSize);

// What a showing is set up with. A change in any of these drops the window
// region and hides the balloon before it shows again.
struct BalloonLookSettings {
  int64_t direction = 0, fontSize = 0;
  Text fontName;
  int64_t textColour = 0, backColour = 0, transparency = 0, quality = 0;
  bool operator==(const BalloonLookSettings&) const = default;
};

}  // namespace vorn::builtins::dialogs
