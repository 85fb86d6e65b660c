// BMP reading and writing. Sizes are worked out in 64 bits and every one is
// compared with the bytes at hand before anything is read or allocated.
#include "builtins/images/bmp_format.h"
#include <algorithm>
#include <array>
#include <cstring>

namespace vorn::builtins::images {

namespace {

// The file header: "BM", a 32-bit file size, a reserved word and, at byte 10, the pixel offset.
constexpr size_t kFileHeaderSize = 14;
// The smallest DIB header, with 16-bit width and height and three-byte palette entries.
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
// Signed, so a negative height in a 40-byte or later header marks top-down rows.
int32_t s32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }

// One channel of a bit-field pixel, scaled to 0..255.
struct Field {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  // The shift counts the mask's trailing zeros and bits its run of ones: 0x03E0 gives shift 5,
  // bits 5.
  explicit Field(uint32_t m) : mask(m) {
    if (!m) return;
    while (!(m & 1)) m >>= 1, ++shift;
    while (m & 1) m >>= 1, ++bits;
  }
  uint32_t of(uint32_t pixel) const {
    if (!bits) return 0;
    const uint32_t value = (pixel & mask) >> shift;
    // Wider fields keep their top 8 bits: a 10-bit 1023 becomes 255.
    if (bits >= 8) return value >> (bits - 8);
    const uint32_t top = (1u << bits) - 1;
    // Narrower ones scale with rounding: a 5-bit 31 gives (7905 + 15) / 31 = 255, and 16 gives
    // 4095 / 31 = 132.
    return (value * 255 + top / 2) / top;
  }
};

// A mask is usable when its bits are one run.
bool contiguous(uint32_t mask) {
  if (!mask) return true;
  while (!(mask & 1)) mask >>= 1;
  // Without trailing zeros one run is 2^k - 1, sharing no bit with its successor: 0xF & 0x10 is 0,
  // but 0x5 & 0x6 is 4.
  return (mask & (mask + 1)) == 0;
}

uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

struct DibHeader {
  int64_t width = 0;
  int64_t height = 0;  // negative: top row first
  int bits = 0;
  uint32_t compression = kRgb;
  uint32_t masks[3] = {0, 0, 0};
  size_t headerBytes = 0;  // the header and the masks that follow it
  size_t paletteEntries = 0;
  size_t paletteEntrySize = 4;
};

// Parses the DIB header at the start of bytes into h, checking each length before reading.
BmpProblem readHeader(std::span<const uint8_t> bytes, DibHeader& h) {
  if (bytes.size() < 4) return BmpProblem::Truncated;
  const uint32_t size = u32(bytes.data());
  // Only the known header lengths are accepted; any other first word means the data is not a BMP.
  if (size != kCoreHeaderSize && size != kInfoHeaderSize && size != 52 && size != 56 && size != 64 &&
      size != 108 && size != 124)
    return BmpProblem::NotBmp;
  if (bytes.size() < size) return BmpProblem::Truncated;
  const uint8_t* p = bytes.data();
  int planes = 0;
  // The core header has no compression or palette count, so both keep their defaults and the
  // full-table rule below sets the count.
  if (size == kCoreHeaderSize) {
    h.width = u16(p + 4);
    h.height = u16(p + 6);
    planes = u16(p + 8);
    h.bits = u16(p + 10);
    h.paletteEntrySize = 3;
  } else {
    h.width = s32(p + 4);
    h.height = s32(p + 8);
    planes = u16(p + 12);
    h.bits = u16(p + 14);
    h.compression = u32(p + 16);
    h.paletteEntries = u32(p + 32);
  }
  h.headerBytes = size;
  if (planes != 1) return BmpProblem::BadHeader;
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
    return BmpProblem::BadHeader;
  // A colour table longer than the depth can index is a bad header; one
  // beside 16, 24 or 32-bit pixels means nothing, but is still read past.
  if (h.paletteEntries > 256 || (h.bits <= 8 && h.paletteEntries > (size_t{1} << h.bits)))
    return BmpProblem::BadHeader;
  // Width must be positive and height non-zero; INT32_MIN is refused, as its magnitude fits no
  // int32.
  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) return BmpProblem::BadHeader;
  // Codes 1, 2, 4 and 5 are Unsupported; an unknown code is BadHeader instead.
  if (h.compression == kRle8 || h.compression == kRle4 || h.compression == 4 || h.compression == 5)
    return BmpProblem::Unsupported;
  if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
    if (h.bits != 16 && h.bits != 32) return BmpProblem::BadHeader;
    // A plain info header is followed by the masks; later headers hold them.
    if (size == kInfoHeaderSize) {
      // With alpha bit fields a fourth mask follows; it is skipped over but never read.
      const size_t count = h.compression == kAlphaBitFields ? 4 : 3;
      if (bytes.size() < size + count * 4) return BmpProblem::Truncated;
      h.headerBytes += count * 4;
    }
    // The masks sit at offset 40 either way, right after a plain info header or inside a longer
    // one.
    for (int i = 0; i < 3; ++i) h.masks[i] = u32(p + 40 + 4 * i);
    for (uint32_t m : h.masks)
      if (!contiguous(m)) return BmpProblem::BadHeader;
  } else if (h.compression != kRgb) {
    return BmpProblem::BadHeader;
  } else if (h.bits == 16) {
    // Without bit fields 16-bit pixels are 5-5-5 and 32-bit pixels 8-8-8 with the top byte unused.
    h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
  } else if (h.bits == 32) {
    h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
  }
  // A count of 0 means a full table: 8-bit gives 256 entries, 4-bit 16.
  if (h.bits <= 8 && h.paletteEntries == 0) h.paletteEntries = size_t{1} << h.bits;
  const int64_t rows = h.height < 0 ? -h.height : h.height;
  // Each side is bounded on its own before the product is taken.
  if (h.width > kMaxPicturePixels || rows > kMaxPicturePixels || h.width * rows > kMaxPicturePixels)
    return BmpProblem::TooLarge;
  return BmpProblem::None;
}

// Reads the pixels at `pixels` (what is left of the buffer) by the header.
BmpProblem readPixels(const DibHeader& h, std::span<const uint8_t> palette, std::span<const uint8_t> pixels,
                      Picture& out) {
  const int64_t rows = h.height < 0 ? -h.height : h.height;
  // Rows pad to whole 32-bit words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 * 4 = 12 bytes.
  const int64_t stride = (h.width * h.bits + 31) / 32 * 4;
  // Dividing instead of multiplying keeps the check from overflowing: 100 bytes at stride 12 hold
  // 8 full rows.
  if (static_cast<int64_t>(pixels.size()) / stride < rows) return BmpProblem::Truncated;
  std::array<uint32_t, 256> colours{};
  // Indexes past the listed entries stay 0, so out-of-table pixels read as black.
  for (size_t i = 0; i < h.paletteEntries && i < 256; ++i) {
    const uint8_t* e = palette.data() + i * h.paletteEntrySize;
    colours[i] = rgb(e[2], e[1], e[0]);
  }
  const Field red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
  out.width = static_cast<int>(h.width);
  out.height = static_cast<int>(rows);
  out.pixels.assign(static_cast<size_t>(h.width * rows), 0);
  for (int64_t y = 0; y < rows; ++y) {
    // A positive height stores the bottom row first, so picture row y comes from file row rows - 1
    // - y.
    const uint8_t* src = pixels.data() + (h.height < 0 ? y : rows - 1 - y) * stride;
    uint32_t* dst = out.pixels.data() + y * h.width;
    for (int64_t x = 0; x < h.width; ++x) {
      uint32_t value = 0;
      switch (h.bits) {
        // The leftmost pixel sits in the high bit: x = 10 reads byte 1, shifted right by 5.
        case 1: value = colours[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: value = colours[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
        case 8: value = colours[src[x]]; break;
        case 16: {
          const uint32_t v = u16(src + 2 * x);
          value = rgb(red.of(v), green.of(v), blue.of(v));
          break;
        }
        case 24: value = rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
        case 32: {
          const uint32_t v = u32(src + 4 * x);
          value = rgb(red.of(v), green.of(v), blue.of(v));
          break;
        }
      }
      dst[x] = value;
    }
  }
  return BmpProblem::None;
}

BmpProblem readDib(std::span<const uint8_t> dib, std::span<const uint8_t> pixelsFrom, bool pixelsGiven,
                   Picture& out) {
  DibHeader h;
  if (BmpProblem problem = readHeader(dib, h); problem != BmpProblem::None) return problem;
  const size_t paletteBytes = h.paletteEntries * h.paletteEntrySize;
  // No wrap: readHeader already ensured headerBytes is at most dib.size().
  if (dib.size() - h.headerBytes < paletteBytes) return BmpProblem::Truncated;
  const auto palette = dib.subspan(h.headerBytes, paletteBytes);
  // A file's pixels start at its offset; a packed DIB's follow the palette.
  const auto pixels = pixelsGiven ? pixelsFrom : dib.subspan(h.headerBytes + paletteBytes);
  return readPixels(h, palette, pixels, out);
}

// --- Writing ---

constexpr std::array<uint32_t, 16> kStandardColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Black and white at 1 bit, the 16 standard colours at 4, and at 8 a 6 x 6 x 6 cube in steps of 51
// plus 40 greys.
std::vector<uint32_t> paletteOf(int bits) {
  std::vector<uint32_t> palette;
  if (bits == 1) {
    palette = {0x000000, 0xFFFFFF};
  } else if (bits == 4) {
    palette.assign(kStandardColours.begin(), kStandardColours.end());
  } else if (bits == 8) {
    for (uint32_t r = 0; r < 6; ++r)
      for (uint32_t g = 0; g < 6; ++g)
        for (uint32_t b = 0; b < 6; ++b) palette.push_back(rgb(r * 51, g * 51, b * 51));
    // Greys between the cube's: 40 steps of 255/41.
    for (uint32_t i = 1; i <= 40; ++i) {
      // Rounded: i = 1 gives 275 / 41 = 6, i = 40 gives 10220 / 41 = 249.
      const uint32_t v = (i * 255 + 20) / 41;
      palette.push_back(rgb(v, v, v));
    }
  }
  return palette;
}

uint32_t distance(uint32_t a, uint32_t b) {
  uint32_t sum = 0;
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>(channel(a, shift)) - static_cast<int>(channel(b, shift));
    sum += static_cast<uint32_t>(d * d);
  }
  return sum;
}

// Strict less-than keeps the first of equal matches; from limits the search to entries from that
// index on, as with the greys from 216.
uint8_t nearest(const std::vector<uint32_t>& palette, uint32_t pixel, size_t from = 0) {
  size_t best = from;
  for (size_t i = from; i < palette.size(); ++i)
    if (distance(palette[i], pixel) < distance(palette[best], pixel)) best = i;
  return static_cast<uint8_t>(best);
}

uint8_t paletteIndex(const std::vector<uint32_t>& palette, int bits, uint32_t pixel) {
  const uint32_t r = channel(pixel, 16), g = channel(pixel, 8), b = channel(pixel, 0);
  // Luma in thousandths against 128: pure red is 76, so black; pure green 149, so white.
  if (bits == 1) return (r * 299 + g * 587 + b * 114) / 1000 >= 128 ? 1 : 0;
  if (bits == 4) return nearest(palette, pixel);
  // Rounds each channel to the nearest cube step: 30 gives 55 / 51 = 1, the 51 level.
  const auto level = [](uint32_t c) { return (c + 25) / 51; };
  // Matches the cube's r, g, b loop order in paletteOf: (255, 0, 0) is 5 * 36 = 180.
  const uint8_t cube = static_cast<uint8_t>(level(r) * 36 + level(g) * 6 + level(b));
  // Coloured pixels take the cube; greys take the closer of the cube's grey and the nearest true
  // grey.
  if (r != g || g != b) return cube;
  const uint8_t grey = nearest(palette, pixel, 216);
  return distance(palette[grey], pixel) < distance(palette[cube], pixel) ? grey : cube;
}

void put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8 & 0xFF));
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

std::string writeDib(const PixelImage& picture, int bits, bool fileHeader) {
  if (!isBmpDepth(bits)) bits = 24;
  const int width = picture.empty() ? 0 : picture.width, height = picture.empty() ? 0 : picture.height;
  const std::vector<uint32_t> palette = paletteOf(bits);
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  const size_t headers = (fileHeader ? kFileHeaderSize : 0) + kInfoHeaderSize + palette.size() * 4;
  std::string out;
  out.reserve(headers + stride * height);
  if (fileHeader) {
    out += "BM";
    // File size, reserved word, then the pixel offset, which is the length of all headers and the
    // palette.
    put32(out, static_cast<uint32_t>(headers + stride * height));
    put32(out, 0);
    put32(out, static_cast<uint32_t>(headers));
  }
  put32(out, kInfoHeaderSize);
  put32(out, static_cast<uint32_t>(width));
  put32(out, static_cast<uint32_t>(height));  // bottom row first
  put16(out, 1);
  put16(out, static_cast<uint32_t>(bits));
  put32(out, kRgb);
  put32(out, static_cast<uint32_t>(stride * height));
  put32(out, 3780);  // 96 dots per inch
  put32(out, 3780);
  put32(out, static_cast<uint32_t>(palette.size()));
  put32(out, 0);
  for (uint32_t colour : palette) put32(out, colour);
  std::string row(stride, '\0');
  for (int y = height - 1; y >= 0; --y) {
    // Cleared each row, since indexed pixels are ORed in and the padding must be zero.
    std::fill(row.begin(), row.end(), '\0');
    const uint32_t* src = picture.row(y);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = src[x] & 0xFFFFFF;
      switch (bits) {
        // memcpy writes host byte order, which is blue, green, red, 0 on a little-endian machine.
        case 32: std::memcpy(&row[4 * x], &p, 4); break;
        case 24:
          row[3 * x] = static_cast<char>(channel(p, 0));
          row[3 * x + 1] = static_cast<char>(channel(p, 8));
          row[3 * x + 2] = static_cast<char>(channel(p, 16));
          break;
        case 16: {
          // 5-5-5 from the top five bits of each channel, the layout readHeader assumes for 16-bit
          // RGB.
          const uint32_t v = (channel(p, 16) >> 3) << 10 | (channel(p, 8) >> 3) << 5 | channel(p, 0) >> 3;
          row[2 * x] = static_cast<char>(v & 0xFF);
          row[2 * x + 1] = static_cast<char>(v >> 8);
          break;
        }
        default: {
          const uint32_t index = paletteIndex(palette, bits, p);
          const int perByte = 8 / bits;
          // The leftmost pixel takes the high bits: at 4 bits x = 3 goes to byte 1 with shift 0.
          const int shift = (perByte - 1 - x % perByte) * bits;
          row[x / perByte] = static_cast<char>(static_cast<uint8_t>(row[x / perByte]) | index << shift);
        }
      }
    }
    out += row;
  }
  return out;
}

}  // namespace

BmpProblem readBmpFile(std::span<const uint8_t> bytes, Picture& out) {
  if (bytes.size() < 2) return BmpProblem::Truncated;
  if (bytes[0] != 'B' || bytes[1] != 'M') return BmpProblem::NotBmp;
  if (bytes.size() < kFileHeaderSize) return BmpProblem::Truncated;
  const uint32_t offset = u32(bytes.data() + 10);
  const auto dib = bytes.subspan(kFileHeaderSize);
  DibHeader h;
  if (BmpProblem problem = readHeader(dib, h); problem != BmpProblem::None) return problem;
  const size_t paletteEnd = kFileHeaderSize + h.headerBytes + h.paletteEntries * h.paletteEntrySize;
  if (offset < kFileHeaderSize + h.headerBytes) return BmpProblem::BadHeader;
  // Both the offset and the palette's end must lie within the file.
  if (offset > bytes.size() || paletteEnd > bytes.size()) return BmpProblem::Truncated;
  // Pixels may start before the palette's end only in files that list no
  // palette at all; then the offset wins.
  return readDib(dib, bytes.subspan(offset), true, out);
}

// No file header: the DIB header starts the bytes and the pixels follow its palette.
BmpProblem readPackedDib(std::span<const uint8_t> bytes, Picture& out) { return readDib(bytes, {}, false, out); }

bool isBmpDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

std::string writeBmpFile(const PixelImage& picture, int bits) { return writeDib(picture, bits, true); }

std::string writePackedDib(const PixelImage& picture, int bits) { return writeDib(picture, bits, false); }

}  // namespace vorn::builtins::images
