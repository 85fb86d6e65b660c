/*
 * Computes a balloon's geometry and colours from plain numbers, with no window calls. balloonShape
 * gives the window size, the label position and the clipping polygon for a direction.
 * balloonTransparency maps the setting to a look and an opacity. balloonBackground then picks,
 * through balloonKeyColour, a key colour for the see-through looks, and the given colour or yellow
 * otherwise.
 */
#include "builtins/dialogs/balloon_rules.h"
#include <algorithm>

namespace vorn::builtins::dialogs {

BalloonShape balloonShape(int64_t direction, int32_t labelWidth, int32_t labelHeight) {
  BalloonShape s;
  // With a 100 by 30 label, W is 120, H is 50 and t is 16. Integer division rounds t down.
  const int32_t W = labelWidth + 20, H = labelHeight + 20, t = H / 3;
  s.width = W;
  s.height = H;
  s.clipped = direction >= 1 && direction <= 4;
  switch (direction) {
    case 1:
      s.label = {10, 15};
      // The tail points up: the body starts 10 below the top and the tip is at (t, 0). That is why
      // the label moves down to y = 15.
      s.outline = {{0, 10}, {t, 10}, {t, 0}, {t + 10, 10}, {W, 10}, {W, H}, {0, H}};
      break;
    case 2:
      s.label = {10, 5};
      s.outline = {{0, 0}, {W, 0}, {W, H - 10}, {t + 10, H - 10}, {t, H}, {t, H - 10}, {0, H - 10}};
      break;
    case 3:
      s.label = {15, 10};
      // The tail points left: the body starts at x = 10 and the tip is at (0, t).
      s.outline = {{10, 0}, {W, 0}, {W, H}, {10, H}, {10, t + 10}, {0, t}, {10, t}};
      break;
    case 4:
      s.label = {5, 10};
      s.outline = {{0, 0}, {W - 10, 0}, {W - 10, t}, {W, t}, {W - 10, t + 10}, {W - 10, H}, {0, H}};
      break;
    default:
      s.label = {10, 10};
      s.outline = {{0, 0}, {W, 0}, {W, H}, {0, H}};
      break;
  }
  return s;
}

BalloonTransparency balloonTransparency(int64_t transparency) {
  if (transparency == 0) return {};
  if (transparency == -1) return {BalloonLook::SeeThrough, 255};
  if (transparency == -2) return {BalloonLook::SeeThroughNoOutline, 255};
  const int64_t t = std::clamp<int64_t>(transparency, 0, 255);
  // Larger values mean less opacity: 100 gives 155. From 248 up the opacity is held at 8, so 255
  // gives 8.
  return {BalloonLook::Translucent, static_cast<uint8_t>(t < 248 ? 255 - t : 8)};
}

int64_t balloonKeyColour(int64_t backColour, int64_t textColour) {
  // Background 0 gives -1, which is negative, so the key becomes 1, or 2 when the text colour is
  // 1.
  int64_t key = backColour - 1;
  if (key == textColour) key = backColour - 2;
  if (key < 0) {
    key = backColour + 1;
    if (key == textColour) key = backColour + 2;
  }
  return key;
}

int64_t balloonBackground(const BalloonTransparency& t, int64_t backColour, int64_t textColour) {
  if (t.look == BalloonLook::SeeThrough || t.look == BalloonLook::SeeThroughNoOutline)
    return balloonKeyColour(backColour, textColour);
  return backColour > 0 ? backColour : kBalloonYellow;
}

int32_t balloonFontSize(int64_t given, int32_t defaultSize) {
  int64_t size = given != 0 ? given : defaultSize;
  // A given size below 6, or a negative one, becomes 6.
  return static_cast<int32_t>(std::clamp<int64_t>(size, kBalloonSmallestFont, INT32_MAX));
}

}  // namespace vorn::builtins::dialogs
