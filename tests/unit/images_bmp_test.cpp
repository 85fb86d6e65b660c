// BMP files and packed DIBs: what each depth and header form reads as, what
// a written file reads back as, and that bad files give a problem without
// reading past their bytes.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "builtins/images/bmp_format.h"

namespace {

using namespace vorn::builtins::images;

// The span points into the string's own bytes, so it is valid only while that string lives
// unchanged.
std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Writes the low byte first, the order BMP header fields are stored in. put32 builds on it,
// writing the low 16 bits and then the high 16 bits.
void put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8 & 0xFF));
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A file by hand: an info header (40 bytes) with these fields, then
// `extra` (masks, palette) and the pixel bytes.
struct HandMade {
  // The defaults make a 2 x 2 picture at 24 bits. Each 6-byte row is padded to 8 bytes, so the
  // default 16 pixel bytes fill it exactly.
  int32_t width = 2, height = 2;
  uint16_t planes = 1, bits = 24;
  uint32_t compression = 0, coloursUsed = 0;
  std::string extra;
  std::string pixels = std::string(16, '\0');
  int64_t offsetShift = 0;  // added to the right pixel offset
  std::string file() const {
    std::string s = "BM";
    // The right offset is the 14-byte file header plus the 40-byte info header plus extra, so 54
    // when extra is empty. offsetShift moves it away from there.
    const uint32_t offset = static_cast<uint32_t>(14 + 40 + extra.size() + offsetShift);
    put32(s, static_cast<uint32_t>(14 + 40 + extra.size() + pixels.size()));
    put32(s, 0);
    put32(s, offset);
    // Info header fields follow in order: its size, width, height, planes, bit count, compression,
    // pixel byte count, two resolution fields left 0, colours used, and a last field left 0.
    put32(s, 40);
    put32(s, static_cast<uint32_t>(width));
    put32(s, static_cast<uint32_t>(height));
    put16(s, planes);
    put16(s, bits);
    put32(s, compression);
    put32(s, static_cast<uint32_t>(pixels.size()));
    put32(s, 0);
    put32(s, 0);
    put32(s, coloursUsed);
    put32(s, 0);
    return s + extra + pixels;
  }
};

// Checks the problem against the expected one and returns the picture either way, so failure cases
// can ignore the result.
Picture read(const std::string& file, BmpProblem expected = BmpProblem::None) {
  Picture picture;
  EXPECT_EQ(readBmpFile(bytesOf(file), picture), expected);
  return picture;
}

TEST(ImagesBmp, RowsBottomUpAndTopDownWithPadding) {
  HandMade bottomUp;
  bottomUp.width = 3;
  // Rows of 9 bytes padded to 12: the bottom row first.
  bottomUp.pixels = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\0", 12) +
                    std::string("\x11\x12\x13\x14\x15\x16\x17\x18\x19\0\0\0", 12);
  // Width 3 at 24 bits gives 9-byte rows. The first 12 bytes are the bottom row, so (0, 0) comes
  // from the second row. Its bytes 11 12 13 are blue, green and red, which read as 0x131211.
  Picture p = read(bottomUp.file());
  ASSERT_EQ(p.width, 3);
  ASSERT_EQ(p.height, 2);
  EXPECT_EQ(p.at(0, 0), 0x131211u);
  EXPECT_EQ(p.at(2, 0), 0x191817u);
  EXPECT_EQ(p.at(0, 1), 0x030201u);
  HandMade topDown = bottomUp;
  // A negative height marks a top-down file. The first row in the bytes becomes row 0, and the
  // same bytes read flipped.
  topDown.height = -2;
  p = read(topDown.file());
  EXPECT_EQ(p.at(0, 0), 0x030201u);
  EXPECT_EQ(p.at(2, 1), 0x191817u);
}

TEST(ImagesBmp, PalettesBitFieldsAndCoreHeaders) {
  // 1 bit with two palette entries; bits read from the high end.
  HandMade mono;
  // Nine 1-bit pixels take two bytes, padded to a 4-byte row. 0xA0 sets the first and third bits,
  // so pixels 0 and 2 use entry 1 and pixel 1 uses entry 0. The high bit of 0x80 sets pixel 8.
  mono.width = 9;
  mono.height = 1;
  mono.bits = 1;
  mono.coloursUsed = 2;
  // Palette entries are blue, green, red and a spare byte. put32 of 0x00FF8040 writes 40 80 FF 00,
  // which reads back as 0xFF8040.
  put32(mono.extra, 0x000000);
  put32(mono.extra, 0x00FF8040);
  mono.pixels = std::string("\xA0\x80\0\0", 4);
  Picture p = read(mono.file());
  EXPECT_EQ(p.at(0, 0), 0xFF8040u);
  EXPECT_EQ(p.at(1, 0), 0u);
  EXPECT_EQ(p.at(2, 0), 0xFF8040u);
  EXPECT_EQ(p.at(8, 0), 0xFF8040u);

  // 4 bits: the high nibble first; an index past a short palette is black.
  HandMade nibbles;
  nibbles.width = 3;
  nibbles.height = 1;
  nibbles.bits = 4;
  nibbles.coloursUsed = 2;
  put32(nibbles.extra, 0x112233);
  put32(nibbles.extra, 0x445566);
  // Byte 0x10 gives indexes 1 and 0, and the high nibble of 0x50 gives index 5. With two entries
  // in the palette, index 5 reads as black.
  nibbles.pixels = std::string("\x10\x50\0\0", 4);
  p = read(nibbles.file());
  EXPECT_EQ(p.at(0, 0), 0x445566u);
  EXPECT_EQ(p.at(1, 0), 0x112233u);
  EXPECT_EQ(p.at(2, 0), 0u);

  // 16 bits 5-6-5 by bit fields after the info header.
  HandMade fields;
  fields.width = 2;
  fields.height = 1;
  fields.bits = 16;
  // Compression 3 takes the three masks in extra as red, green and blue within each 16-bit pixel.
  fields.compression = 3;
  put32(fields.extra, 0xF800);
  put32(fields.extra, 0x07E0);
  put32(fields.extra, 0x001F);
  // 0xFFFF fills every mask and reads as white. 0x001F fills only the blue mask, which reads as
  // 0x0000FF once its 5 bits are scaled to 8.
  fields.pixels = std::string("\xFF\xFF\x1F\x00", 4);
  p = read(fields.file());
  EXPECT_EQ(p.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(p.at(1, 0), 0x0000FFu);

  // 16 bits without fields are 5-5-5.
  HandMade plain16 = fields;
  plain16.compression = 0;
  plain16.extra.clear();
  // In 5-5-5, red takes bits 10 to 14 and green bits 5 to 9. 0x7C00 is full red and 0x03E0 full
  // green.
  plain16.pixels = std::string("\x00\x7C\xE0\x03", 4);
  p = read(plain16.file());
  EXPECT_EQ(p.at(0, 0), 0xFF0000u);
  EXPECT_EQ(p.at(1, 0), 0x00FF00u);

  // A 12-byte core header with a 3-byte palette, as a packed DIB.
  std::string core;
  // A core header holds 16-bit fields: width 2, height 1, 1 plane, 8 bits. Its palette has 3-byte
  // entries without a spare byte, 256 of them here, followed by one 4-byte row of index 0.
  put32(core, 12);
  put16(core, 2);
  put16(core, 1);
  put16(core, 1);
  put16(core, 8);
  core += std::string("\x10\x20\x30", 3);
  core += std::string(255 * 3, '\0');
  core += std::string("\0\0\0\0", 4);
  Picture q;
  ASSERT_EQ(readPackedDib(bytesOf(core), q), BmpProblem::None);
  // Index 0 picks the first entry, bytes 10 20 30 in blue, green, red order.
  EXPECT_EQ(q.at(0, 0), 0x302010u);
}

// What a depth keeps of a colour.
uint32_t expand5(uint32_t c) { return ((c >> 3) * 255 + 15) / 31; }

// Writes one 5 x 3 picture at each depth and reads it back. Each pixel is compared with what that
// depth keeps of the source colour, as the case's expected function gives it.
TEST(ImagesBmp, WrittenFilesReadBackAtEveryDepth) {
  const uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x336699, 0x808080, 0x010203};
  std::vector<uint32_t> pixels;
  // Fifteen pixels cycle through the eight colours, so every colour appears at least once.
  for (int i = 0; i < 5 * 3; ++i) pixels.push_back(colours[i % 8]);
  const PixelImage source{pixels.data(), 5, 3, 5};
  struct Case {
    int bits;
    uint32_t (*expected)(uint32_t);
  };
  const Case cases[] = {
      {32, [](uint32_t c) { return c; }},
      {24, [](uint32_t c) { return c; }},
      {16, [](uint32_t c) { return expand5(c >> 16 & 0xFF) << 16 | expand5(c >> 8 & 0xFF) << 8 | expand5(c & 0xFF); }},
      {8,
       [](uint32_t c) {
         // The cube's levels; the greys have a finer ramp of their own.
         const std::pair<uint32_t, uint32_t> known[] = {{0x336699, 0x336699}, {0x010203, 0x000000}, {0x808080, 0x838383}};
         for (auto [from, to] : known)
           if (c == from) return to;
         return c;
       }},
      {4, [](uint32_t c) { return c == 0x336699 ? 0x008080u : c == 0x010203 ? 0u : c; }},
      {1,
       [](uint32_t c) {
         // At 1 bit every colour comes back black or white. Of the eight colours, only white, pure
         // green and 0x808080 come back white.
         return (c == 0xFFFFFF || c == 0x00FF00 || c == 0x808080) ? 0xFFFFFFu : 0u;
       }},
      {7, [](uint32_t c) { return c; }},  // not a depth: 24 bits
  };
  for (const Case& c : cases) {
    // An unknown depth such as 7 is written as 24 bits, so its colours come back whole.
    const std::string file = writeBmpFile(source, c.bits);
    Picture back;
    ASSERT_EQ(readBmpFile(bytesOf(file), back), BmpProblem::None) << c.bits;
    ASSERT_EQ(back.width, 5);
    ASSERT_EQ(back.height, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(back.at(x, y), c.expected(source.at(x, y))) << c.bits << " bits at " << x << "," << y;
    // The packed DIB is the file without its 14-byte header.
    EXPECT_EQ(writePackedDib(source, c.bits), file.substr(14)) << c.bits;
    EXPECT_EQ(file.compare(0, 2, "BM"), 0);
  }
}

// Each case changes one thing in an otherwise good 2 x 2, 24-bit file, so the expected problem
// traces to that change alone.
TEST(ImagesBmp, BadFilesGiveAProblem) {
  struct Case {
    const char* what;
    std::string file;
    BmpProblem problem;
  };
  HandMade good;
  std::vector<Case> cases;
  auto with = [&](const char* what, auto change, BmpProblem problem) {
    HandMade h = good;
    change(h);
    cases.push_back({what, h.file(), problem});
  };
  // At 24 bits, 100,000 pixels need 300,000 bytes per row against 16 given, yet such a file is
  // only Truncated. Squared, the size alone gives TooLarge ahead of truncation.
  with("100,000 pixels wide, two rows of bytes", [](HandMade& h) { h.width = 100000; }, BmpProblem::Truncated);
  with("100,000 x 100,000", [](HandMade& h) { h.width = h.height = 100000; }, BmpProblem::TooLarge);
  with("width 0", [](HandMade& h) { h.width = 0; }, BmpProblem::BadHeader);
  with("negative width", [](HandMade& h) { h.width = -2; }, BmpProblem::BadHeader);
  with("height 0", [](HandMade& h) { h.height = 0; }, BmpProblem::BadHeader);
  // INT32_MIN has no positive counterpart, so it cannot be turned into a top-down row count; the
  // test expects BadHeader.
  with("the lowest height", [](HandMade& h) { h.height = INT32_MIN; }, BmpProblem::BadHeader);
  with("two planes", [](HandMade& h) { h.planes = 2; }, BmpProblem::BadHeader);
  with("7 bits", [](HandMade& h) { h.bits = 7; }, BmpProblem::BadHeader);
  with("64 bits", [](HandMade& h) { h.bits = 64; }, BmpProblem::BadHeader);
  // Compressions 1 and 5 give Unsupported, while an unknown number such as 77 gives BadHeader.
  with("RLE8", [](HandMade& h) { h.bits = 8, h.compression = 1; }, BmpProblem::Unsupported);
  with("PNG inside", [](HandMade& h) { h.compression = 5; }, BmpProblem::Unsupported);
  with("an unknown compression", [](HandMade& h) { h.compression = 77; }, BmpProblem::BadHeader);
  // Bit fields on the 24-bit default are a bad header, unlike the 16-bit bit-field file read
  // above.
  with("bit fields at 24 bits", [](HandMade& h) { h.compression = 3; }, BmpProblem::BadHeader);
  // The red mask 0xF0F0 is not one run of set bits, and it shares bits with the blue mask 0xFF.
  with("a broken mask", [](HandMade& h) {
    h.bits = 32, h.compression = 3;
    h.extra.clear();
    put32(h.extra, 0xF0F0), put32(h.extra, 0xFF0000), put32(h.extra, 0xFF);
  }, BmpProblem::BadHeader);
  // Two bytes after the header cannot hold the 12 bytes of masks, so the file is Truncated before
  // any mask is judged.
  with("masks missing", [](HandMade& h) { h.bits = 32, h.compression = 3, h.pixels = "ab"; }, BmpProblem::Truncated);
  // 300 entries are more than 8 bits can index, and 3 more than 1 bit can.
  with("300 palette entries", [](HandMade& h) { h.bits = 8, h.coloursUsed = 300; }, BmpProblem::BadHeader);
  with("3 entries at 1 bit", [](HandMade& h) { h.bits = 1, h.coloursUsed = 3; }, BmpProblem::BadHeader);
  with("a palette past the end", [](HandMade& h) { h.bits = 8, h.pixels = "x"; }, BmpProblem::Truncated);
  with("pixels past the end", [](HandMade& h) { h.pixels.resize(15); }, BmpProblem::Truncated);
  with("an offset past the end", [](HandMade& h) { h.offsetShift = 1000; }, BmpProblem::Truncated);
  // Shifting the offset back 20 bytes points it into the info header. That is a bad header, not a
  // truncated file.
  with("an offset inside the header", [](HandMade& h) { h.offsetShift = -20; }, BmpProblem::BadHeader);
  cases.push_back({"a text file", "Hello, this is no picture at all.\r\n", BmpProblem::NotBmp});
  // Files too short for the headers are Truncated, even an empty one with no signature to look at.
  cases.push_back({"an empty file", "", BmpProblem::Truncated});
  cases.push_back({"the signature alone", "BM", BmpProblem::Truncated});
  std::string oddHeader = good.file();
  // Byte 14 is the low byte of the info header's size field. 41 matches no header size, so the
  // file is not taken as a BMP at all.
  oddHeader[14] = 41;
  cases.push_back({"a header size no BMP has", oddHeader, BmpProblem::NotBmp});
  for (const Case& c : cases) {
    // A copy of just the bytes, so a read past them shows under the sanitizers.
    std::vector<uint8_t> exact(c.file.begin(), c.file.end());
    Picture picture;
    EXPECT_EQ(readBmpFile(exact, picture), c.problem) << c.what;
  }
}

// Cutting a written file at every length short of its full size must give Truncated each time. It
// must never give another problem, and reads must not run past the cut bytes.
TEST(ImagesBmp, EveryCutOfAGoodFileIsTruncated) {
  const uint32_t pixels[] = {1, 2, 3, 4, 5, 6};
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    const std::string file = writeBmpFile({pixels, 3, 2, 3}, bits);
    for (size_t length = 0; length < file.size(); ++length) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
      Picture picture;
      EXPECT_EQ(readBmpFile(cut, picture), BmpProblem::Truncated) << bits << " bits cut at " << length;
    }
  }
}

// One 24-bit row of 100,000 pixels is 300,000 bytes. With every byte present, this width alone
// reads without a problem.
TEST(ImagesBmp, AWideFileWithAllItsPixelsReads) {
  std::vector<uint32_t> row(100000, 0x123456);
  row.back() = 0x654321;
  const std::string file = writeBmpFile({row.data(), 100000, 1, 100000}, 24);
  Picture picture = read(file);
  ASSERT_EQ(picture.width, 100000);
  // The last pixel differs from the rest, so a read that stops short of the row's end shows here.
  EXPECT_EQ(picture.at(99999, 0), 0x654321u);
}

}  // namespace
