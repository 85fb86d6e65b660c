// BMP files and packed DIBs (what the clipboard holds as CF_DIB) read into
// 32-bit pixels, and pictures written back as BMP files of any colour depth.
// Every header field is checked against the bytes there are: a bad file
// gives a problem, never a read past the buffer or a huge allocation.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>
#include "builtins/images/pixel_image.h"

namespace vorn::builtins::images {

// A picture that owns its pixels, top row first, 0x00RRGGBB with the fourth
// byte 0.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  PixelImage view() const { return {pixels.data(), width, height, width}; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

enum class BmpProblem : uint8_t {
  None,
  Truncated,    // the bytes end before the headers or pixels say
  NotBmp,       // no "BM" signature, or a header size no BMP has
  BadHeader,    // a field out of range: size, planes, depth, palette, offset
  TooLarge,     // more pixels than a template may have
  Unsupported,  // compressed (RLE, JPEG or PNG inside)
};

// The most pixels a picture read here may have: 128 MB of pixels, more than
// an 8K screen holds, and an allocation a 32-bit process can still make.
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;

// A whole BMP file.
BmpProblem readBmpFile(std::span<const uint8_t> bytes, Picture& out);
// A packed DIB: the info header, the colour table, the pixels.
BmpProblem readPackedDib(std::span<const uint8_t> bytes, Picture& out);

// Colour depths a BMP may be written with.
bool isBmpDepth(int bits);
// The picture as a BMP file of `bits` per pixel (32, 24, 16, 8, 4 or 1;
// anything else 24): 16 bits are 5-5-5, 8 bits a 6x6x6 colour cube and a
// grey ramp, 4 bits the sixteen standard colours, 1 bit black and white.
std::string writeBmpFile(const PixelImage& picture, int bits);
// The same as a packed DIB, for the clipboard.
std::string writePackedDib(const PixelImage& picture, int bits);

}  // namespace vorn::builtins::images
