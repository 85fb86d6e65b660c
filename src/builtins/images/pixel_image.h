// A view of a 32-bit picture: the screen area a capture gave, or a template.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn::builtins::images {

// Pixels as a 32-bit DIB holds them: blue in the low byte, then green and
// red; the fourth byte means nothing to the search. `stride` is the distance
// from one row to the next in pixels, negative for a bottom-up DIB viewed
// from its top row; its size is at least the width.
struct PixelImage {
  const uint32_t* pixels = nullptr;  // the top row's first pixel
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
  const uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  uint32_t at(int x, int y) const { return row(y)[x]; }
};

}  // namespace vorn::builtins::images
