// The template search behind CHKIMG, over pixel buffers: where a template
// occurs in a captured area, in the order of a row scan.
#pragma once
#include <cstdint>
#include <vector>
#include "builtins/images/pixel_image.h"

namespace vorn::builtins::images {

// One search records at most this many hits.
inline constexpr int kMaxImageHits = 4096;

// Modes: 1..4 make the template's top-left, top-right, bottom-left or
// bottom-right pixel the transparent colour; -1 compares both pictures
// reduced to 8 bits; any other mode compares exactly.
inline constexpr int kEightBitMode = -1;

struct ImageSearch {
  int mode = 0;
  // A colour value (0x00BBGGRR); above 0 both pictures are AND-ed with it
  // before they are compared. Callers reject 0xFFFFFF and above.
  int64_t colourMask = 0;
  // The hit to stop at (0 counts as 1); negative: every hit.
  int64_t hitNumber = 1;
};

struct ImageHit {
  int x = 0;  // the template's top-left corner in the area
  int y = 0;
  bool operator==(const ImageHit&) const = default;
};

struct ImageSearchResult {
  // Scan order: rows top to bottom, left to right within a row; after a hit
  // the row goes on past the matched width, so hits on one row never overlap.
  std::vector<ImageHit> hits;
  // A hit beyond kMaxImageHits was wanted and exists; `hits` holds the first
  // kMaxImageHits.
  bool tooManyHits = false;
};

// How the search rules positions out; every way gives the same hits. The
// search chooses as it goes; tests hold it to one way.
enum class ImageSearchPath { kChosen, kAnchor, kRowHashes };

// Finds the template in the area. A template larger than the area, or an
// empty picture, gives no hits. A one-pixel template in mode -1 is looked
// for like any other: it is found only where its colour is.
ImageSearchResult searchImage(const PixelImage& area, const PixelImage& tmpl, const ImageSearch& how,
                              ImageSearchPath path = ImageSearchPath::kChosen);

// True when the search's hit number was reached: a positive (or 0) hit
// number found that many hits, a negative one found any.
bool hitNumberReached(const ImageSearch& how, const ImageSearchResult& result);

// The 8-bit colour mode -1 compares: red, green and blue of a pixel (already
// AND-ed with the colour mask) rounded to six levels each, a 216-colour cube.
uint32_t eightBitColour(uint32_t pixel);

// A colour mask as a pixel mask (0x00RRGGBB): 0xFFFFFF when the mask is 0 or
// negative, i.e. none.
uint32_t pixelMaskOf(int64_t colourMask);

}  // namespace vorn::builtins::images
