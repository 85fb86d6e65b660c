// The plain row scan the fast image search must agree with: every position,
// every template pixel, rows top to bottom and left to right.
#pragma once
#include <cstdint>
#include <vector>
#include "builtins/images/image_search.h"

namespace vorn::test {

// A picture that owns its pixels.
struct OwnedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  OwnedImage() = default;
  // The pixel count is multiplied as size_t, so a large width times height does not overflow int.
  OwnedImage(int w, int h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  // Pixels are stored row by row, so (x, y) is at y * width + x.
  uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  builtins::images::PixelImage view() const { return {pixels.data(), width, height, width}; }
};

// Whether two pixels agree under the search's rules, before transparency.
inline bool referenceSame(uint32_t a, uint32_t b, const builtins::images::ImageSearch& how) {
  // Only the low 24 bits take part, so the top byte of either pixel never affects a match.
  uint32_t mask = 0xFFFFFF;
  if (how.colourMask > 0) {
    // 0x00BBGGRR against blue in a pixel's low byte.
    uint32_t m = static_cast<uint32_t>(how.colourMask);
    // Example: colourMask 0x0000FF keeps red only and becomes the pixel mask 0xFF0000.
    uint32_t r = m & 0xFF, g = (m >> 8) & 0xFF, b = (m >> 16) & 0xFF;
    mask = (r << 16) | (g << 8) | b;
  }
  a &= mask;
  b &= mask;
  if (how.mode == builtins::images::kEightBitMode) {
    // Each channel rounded to six levels.
    auto levels = [](uint32_t p) {
      // Rounds 0 to 255 onto levels 0 to 5. 127 gives (635 + 127) / 255 = 2, while 128 gives 767 /
      // 255 = 3.
      auto level = [](uint32_t c) { return (c * 5 + 127) / 255; };
      return level(p >> 16 & 0xFF) * 36 + level(p >> 8 & 0xFF) * 6 + level(p & 0xFF);
    };
    return levels(a) == levels(b);
  }
  return a == b;
}

inline builtins::images::ImageSearchResult referenceSearch(const builtins::images::PixelImage& area,
                                                           const builtins::images::PixelImage& tmpl,
                                                           const builtins::images::ImageSearch& how) {
  using namespace builtins::images;
  ImageSearchResult result;
  if (area.empty() || tmpl.empty() || tmpl.width > area.width || tmpl.height > area.height) return result;
  // A hitNumber of 0 asks for one hit. A negative one never equals the count, so the scan runs to
  // the end or the hit limit.
  int64_t wanted = how.hitNumber == 0 ? 1 : how.hitNumber;
  bool clear = how.mode >= 1 && how.mode <= 4;
  uint32_t clearPixel = 0;
  if (clear) {
    // Modes 1 to 4 take the clear colour from the template's top-left, top-right, bottom-left and
    // bottom-right corner in turn.
    int cx = (how.mode == 2 || how.mode == 4) ? tmpl.width - 1 : 0;
    int cy = (how.mode == 3 || how.mode == 4) ? tmpl.height - 1 : 0;
    clearPixel = tmpl.at(cx, cy);
  }
  for (int y = 0; y + tmpl.height <= area.height; ++y) {
    for (int x = 0; x + tmpl.width <= area.width;) {
      bool match = true;
      for (int ty = 0; ty < tmpl.height && match; ++ty) {
        for (int tx = 0; tx < tmpl.width && match; ++tx) {
          uint32_t t = tmpl.at(tx, ty);
          // A template pixel that matches the clear colour is skipped, so it matches any area
          // pixel.
          if (clear && referenceSame(t, clearPixel, how)) continue;
          match = referenceSame(area.at(x + tx, y + ty), t, how);
        }
      }
      if (!match) {
        ++x;
        continue;
      }
      // A match found with kMaxImageHits already stored sets tooManyHits and returns the hits so
      // far.
      if (static_cast<int>(result.hits.size()) == kMaxImageHits) {
        result.tooManyHits = true;
        return result;
      }
      result.hits.push_back({x, y});
      if (wanted > 0 && static_cast<int64_t>(result.hits.size()) == wanted) return result;
      // After a hit the scan jumps a template width, so hits in one row never overlap sideways.
      // Later rows can still overlap it.
      x += tmpl.width;
    }
  }
  return result;
}

}  // namespace vorn::test
