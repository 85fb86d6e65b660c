// The fast image search against the plain row scan, and the hits the scan's
// rules give on small pictures worked out by hand.
#include <gtest/gtest.h>
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include "builtins/images/image_search.h"
#include "images_reference.h"

namespace {

using vorn::builtins::images::ImageHit;
using vorn::builtins::images::ImageSearch;
using vorn::builtins::images::ImageSearchPath;
using vorn::builtins::images::ImageSearchResult;
using vorn::builtins::images::kMaxImageHits;
using vorn::builtins::images::PixelImage;
using vorn::builtins::images::searchImage;
using vorn::test::OwnedImage;
using vorn::test::referenceSearch;

constexpr int kModes[] = {0, 1, 2, 3, 4, -1, 7};
// None, IMG_MSK_R1, IMG_MSK_G8, IMG_MSK_B1, IMG_MSK_BGR3, a negative one.
constexpr int64_t kMasks[] = {0, 1, 65280, 65536, 460551, -5};
constexpr int64_t kHitNumbers[] = {1, 0, 2, 3, -1, 4096, 4097, 1000000000, -1000000000};

std::string describe(const ImageSearch& how) {
  return "mode " + std::to_string(how.mode) + " mask " + std::to_string(how.colourMask) + " hit number " +
         std::to_string(how.hitNumber);
}

// Each way the search can take must give the row scan's hits.
void expectSameAsReference(const PixelImage& area, const PixelImage& tmpl, const ImageSearch& how,
                           const std::string& what) {
  ImageSearchResult plain = referenceSearch(area, tmpl, how);
  const ImageSearchPath paths[] = {ImageSearchPath::kChosen, ImageSearchPath::kAnchor, ImageSearchPath::kRowHashes};
  const char* pathNames[] = {"chosen", "anchor", "row hashes"};
  for (int i = 0; i < 3; ++i) {
    ImageSearchResult fast = searchImage(area, tmpl, how, paths[i]);
    std::string where = what + ", " + describe(how) + ", " + pathNames[i];
    ASSERT_EQ(fast.hits.size(), plain.hits.size()) << where;
    for (std::size_t h = 0; h < fast.hits.size(); ++h) ASSERT_EQ(fast.hits[h], plain.hits[h]) << where << ", hit " << h;
    EXPECT_EQ(fast.tooManyHits, plain.tooManyHits) << where;
  }
}

// Every mode, mask and hit number on one pair of pictures.
void expectSameEverywhere(const OwnedImage& area, const OwnedImage& tmpl, const std::string& what) {
  for (int mode : kModes) {
    for (int64_t mask : kMasks) {
      for (int64_t hitNumber : kHitNumbers) {
        expectSameAsReference(area.view(), tmpl.view(), {mode, mask, hitNumber}, what);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

OwnedImage cut(const OwnedImage& from, int x, int y, int w, int h) {
  OwnedImage out(w, h);
  for (int ty = 0; ty < h; ++ty)
    for (int tx = 0; tx < w; ++tx) out.at(tx, ty) = from.at(x + tx, y + ty);
  return out;
}

// Pixels from a palette, with noise in the fourth byte, which the search
// ignores.
OwnedImage randomImage(std::mt19937& rng, int w, int h, const std::vector<uint32_t>& palette) {
  OwnedImage out(w, h);
  for (uint32_t& p : out.pixels) p = palette[rng() % palette.size()] | (rng() & 0xFF000000u);
  return out;
}

// Colours that differ only in a few low bits, so the masks and the 8-bit
// reduction join some of them and keep others apart.
const std::vector<uint32_t> kNearColours = {0x000000, 0x010203, 0x808080, 0x818283, 0xFEFEFE, 0xFFFFFF, 0x00FF00};
const std::vector<uint32_t> kTwoColours = {0x102030, 0x102031};

TEST(ImageSearchReference, RandomPicturesAndCutTemplates) {
  std::mt19937 rng(22);
  struct Size {
    int w, h;
  };
  const Size templateSizes[] = {{1, 1}, {1, 3}, {3, 1}, {2, 2}, {4, 3}, {7, 5}, {24, 16}};
  for (int round = 0; round < 6; ++round) {
    OwnedImage area = randomImage(rng, 24, 16, round % 2 ? kTwoColours : kNearColours);
    for (Size s : templateSizes) {
      int x = static_cast<int>(rng() % (area.width - s.w + 1));
      int y = static_cast<int>(rng() % (area.height - s.h + 1));
      expectSameEverywhere(area, cut(area, x, y, s.w, s.h),
                           "round " + std::to_string(round) + ", template " + std::to_string(s.w) + "x" +
                               std::to_string(s.h));
      if (HasFatalFailure()) return;
    }
  }
}

TEST(ImageSearchReference, FlatAndAdversarialPictures) {
  struct Case {
    const char* what;
    OwnedImage area;
    OwnedImage tmpl;
  };
  std::vector<Case> cases;
  {  // a flat screen and a template differing only in its last pixel
    OwnedImage tmpl(6, 4, 0x336699);
    tmpl.at(5, 3) = 0x336698;
    cases.push_back({"last pixel differs", OwnedImage(40, 30, 0x336699), tmpl});
  }
  {  // ... and only in its first pixel
    OwnedImage tmpl(6, 4, 0x336699);
    tmpl.at(0, 0) = 0x000000;
    cases.push_back({"first pixel differs", OwnedImage(40, 30, 0x336699), tmpl});
  }
  // flat on flat: matches everywhere, stopped by the row rule and the cap
  cases.push_back({"flat", OwnedImage(40, 30, 0x445566), OwnedImage(3, 2, 0x445566)});
  cases.push_back({"flat one pixel", OwnedImage(90, 60, 0x445566), OwnedImage(1, 1, 0x445566)});
  {  // stripes one pixel wide, template the stripes with one pixel swapped
    OwnedImage area(40, 30);
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) area.at(x, y) = x % 2 ? 0xFFFFFF : 0x000000;
    OwnedImage tmpl = cut(area, 0, 0, 8, 6);
    cases.push_back({"stripes", area, tmpl});
    tmpl.at(3, 5) ^= 0xFFFFFF;
    cases.push_back({"stripes, one pixel swapped", area, tmpl});
  }
  {  // the template's corner colour is the area's background
    OwnedImage area(30, 20, 0x0000FF);
    OwnedImage tmpl(5, 5, 0x0000FF);
    tmpl.at(2, 2) = 0x00FF00;
    area.at(12, 7) = 0x00FF00;
    area.at(0, 0) = 0x00FF00;
    area.at(29, 19) = 0x00FF00;
    cases.push_back({"transparent shape", area, tmpl});
  }
  for (const Case& c : cases) {
    expectSameEverywhere(c.area, c.tmpl, c.what);
    if (HasFatalFailure()) return;
  }
}

TEST(ImageSearchReference, HitsAtEveryEdge) {
  std::mt19937 rng(5);
  OwnedImage area = randomImage(rng, 20, 12, {0x000001, 0x000002, 0x000003, 0x000004});
  const int w = 4, h = 3;
  const int xs[] = {0, area.width - w};
  const int ys[] = {0, area.height - h};
  for (int x : xs) {
    for (int y : ys) {
      OwnedImage tmpl = cut(area, x, y, w, h);
      tmpl.at(w - 1, h - 1) = 0x00ABCDEF;  // a colour found only at this corner
      area.at(x + w - 1, y + h - 1) = 0x00ABCDEF;
      ImageSearchResult found = searchImage(area.view(), tmpl.view(), {0, 0, -1});
      ASSERT_EQ(found.hits.size(), 1u) << x << "," << y;
      EXPECT_EQ(found.hits[0], (ImageHit{x, y}));
      expectSameEverywhere(area, tmpl, "corner " + std::to_string(x) + "," + std::to_string(y));
      area.at(x + w - 1, y + h - 1) = 0x000001;
    }
  }
}

TEST(ImageSearchReference, BottomUpRows) {
  std::mt19937 rng(9);
  OwnedImage area = randomImage(rng, 16, 10, kTwoColours);
  // The same picture stored bottom row first, viewed through a negative stride.
  OwnedImage stored(16, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 16; ++x) stored.at(x, 9 - y) = area.at(x, y);
  PixelImage upside{stored.pixels.data() + 9 * 16, 16, 10, -16};
  OwnedImage tmpl = cut(area, 3, 4, 3, 2);
  for (int64_t hitNumber : kHitNumbers) {
    ImageSearch how{0, 0, hitNumber};
    EXPECT_EQ(searchImage(upside, tmpl.view(), how).hits, searchImage(area.view(), tmpl.view(), how).hits);
  }
}

// Cases worked out from the row rule, independent of the reference.
TEST(ImageSearch, RowRuleByHand) {
  OwnedImage tmpl(2, 1, 0x0000FF);
  struct Case {
    const char* what;
    std::vector<int> redAt;  // x positions of red pixels on row 1 of a 10x3 black area
    std::vector<ImageHit> hits;
  };
  const Case cases[] = {
      {"two copies side by side", {2, 3, 4, 5}, {{2, 1}, {4, 1}}},
      {"overlapping copies", {2, 3, 4}, {{2, 1}}},
      {"at both edges", {0, 1, 8, 9}, {{0, 1}, {8, 1}}},
      {"none", {1, 3, 5}, {}},
  };
  for (const Case& c : cases) {
    OwnedImage area(10, 3, 0);
    for (int x : c.redAt) area.at(x, 1) = 0x0000FF;
    EXPECT_EQ(searchImage(area.view(), tmpl.view(), {0, 0, -1}).hits, c.hits) << c.what;
  }
}

TEST(ImageSearch, StopsAtTheHitNumber) {
  OwnedImage area(10, 4, 0x111111);
  OwnedImage tmpl(5, 1, 0x111111);
  // Two hits a row, eight in all.
  struct Case {
    int64_t hitNumber;
    std::size_t hits;
    bool reached;
  };
  const Case cases[] = {{0, 1, true},     {1, 1, true},   {3, 3, true},          {8, 8, true},
                        {9, 8, false},    {-1, 8, true},  {1000000000, 8, false}, {-1000000000, 8, true},
                        {4096, 8, false}, {4097, 8, false}};
  for (const Case& c : cases) {
    ImageSearch how{0, 0, c.hitNumber};
    ImageSearchResult result = searchImage(area.view(), tmpl.view(), how);
    EXPECT_EQ(result.hits.size(), c.hits) << c.hitNumber;
    EXPECT_EQ(hitNumberReached(how, result), c.reached) << c.hitNumber;
    EXPECT_FALSE(result.tooManyHits) << c.hitNumber;
    ImageHit last{c.hits % 2 ? 0 : 5, static_cast<int>(c.hits - 1) / 2};
    EXPECT_EQ(result.hits.back(), last) << c.hitNumber;
  }
}

TEST(ImageSearch, CapsAt4096Hits) {
  struct Case {
    int width, height;  // of a flat area searched for one pixel of its colour
    int64_t hitNumber;
    std::size_t hits;
    bool tooMany;
    bool reached;
  };
  const Case cases[] = {
      {64, 64, -1, 4096, false, true},          // exactly the cap
      {64, 64, 4096, 4096, false, true},
      {64, 64, 4097, 4096, false, false},       // wants more than exist
      {64, 65, -1, 4096, true, true},           // one more than the cap
      {64, 65, 4096, 4096, false, true},        // stops before it
      {64, 65, 4097, 4096, true, false},
      {64, 65, 1000000000, 4096, true, false},
      {64, 65, -1000000000, 4096, true, true},
  };
  OwnedImage tmpl(1, 1, 0x123456);
  for (const Case& c : cases) {
    OwnedImage area(c.width, c.height, 0x123456);
    ImageSearch how{0, 0, c.hitNumber};
    ImageSearchResult result = searchImage(area.view(), tmpl.view(), how);
    EXPECT_EQ(result.hits.size(), c.hits) << c.height << " " << c.hitNumber;
    EXPECT_EQ(result.tooManyHits, c.tooMany) << c.height << " " << c.hitNumber;
    EXPECT_EQ(hitNumberReached(how, result), c.reached) << c.height << " " << c.hitNumber;
    EXPECT_EQ(result.hits.back(), (ImageHit{63, 63}));
  }
}

TEST(ImageSearch, NoHitsWithoutRoom) {
  OwnedImage area(8, 6, 0x222222);
  struct Case {
    const char* what;
    PixelImage area, tmpl;
  };
  OwnedImage wide(9, 1, 0x222222), tall(1, 7, 0x222222), small(2, 2, 0x222222);
  const Case cases[] = {
      {"wider template", area.view(), wide.view()},
      {"taller template", area.view(), tall.view()},
      {"empty area", PixelImage{}, small.view()},
      {"empty template", area.view(), PixelImage{}},
      {"zero-width template", area.view(), PixelImage{small.pixels.data(), 0, 2, 2}},
      {"zero-height area", PixelImage{area.pixels.data(), 8, 0, 8}, small.view()},
      {"negative size", PixelImage{area.pixels.data(), -8, 6, 8}, small.view()},
  };
  for (const Case& c : cases) {
    for (int mode : kModes) {
      for (int64_t hitNumber : kHitNumbers) {
        ImageSearchResult result = searchImage(c.area, c.tmpl, {mode, 0, hitNumber});
        EXPECT_TRUE(result.hits.empty()) << c.what;
        EXPECT_FALSE(result.tooManyHits) << c.what;
      }
    }
  }
}

TEST(ImageSearch, ModesAndMasksByHand) {
  // A 3x3 template: a green centre framed by its corner colour, blue.
  OwnedImage tmpl(3, 3, 0x0000FF);
  tmpl.at(1, 1) = 0x00FF00;
  OwnedImage area(12, 5, 0xFF0000);  // red background
  area.at(5, 2) = 0x00FF00 | 0xAB000000u;  // green, with a different fourth byte
  struct Case {
    const char* what;
    int mode;
    int64_t mask;
    std::vector<ImageHit> hits;
  };
  const Case cases[] = {
      {"exact: the frame is missing", 0, 0, {}},
      {"transparent top-left corner", 1, 0, {{4, 1}}},
      {"transparent bottom-right corner", 4, 0, {{4, 1}}},
      {"mask keeps green's low bit: blue and red alike", 0, 256, {{4, 1}}},
      {"mask keeps blue's low bit: the frame is missing", 0, 65536, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(searchImage(area.view(), tmpl.view(), {c.mode, c.mask, -1}).hits, c.hits) << c.what;
  }
}

TEST(ImageSearch, EightBitModeJoinsNearColours) {
  OwnedImage area(6, 2, 0x000000);
  area.at(4, 1) = 0x8A8C88;  // near the template's grey
  OwnedImage tmpl(1, 1, 0x808080);
  EXPECT_TRUE(searchImage(area.view(), tmpl.view(), {0, 0, -1}).hits.empty());
  EXPECT_EQ(searchImage(area.view(), tmpl.view(), {-1, 0, -1}).hits, (std::vector<ImageHit>{{4, 1}}));
}

// A one-pixel template in mode -1 is searched for like any other: a colour
// the area lacks is not found.
TEST(ImageSearch, EightBitOnePixelTemplateIsSearched) {
  OwnedImage area(6, 2, 0x000000);
  OwnedImage tmpl(1, 1, 0xFFFFFF);
  ImageSearch how{-1, 0, 1};
  ImageSearchResult result = searchImage(area.view(), tmpl.view(), how);
  EXPECT_TRUE(result.hits.empty());
  EXPECT_FALSE(hitNumberReached(how, result));
  area.at(3, 1) = 0xFFFFFF;
  EXPECT_EQ(searchImage(area.view(), tmpl.view(), how).hits, (std::vector<ImageHit>{{3, 1}}));
}

TEST(ImageSearch, ColourMaskIsAColourValue) {
  // IMG_MSK_R8 keeps red, which a pixel holds in its third byte.
  EXPECT_EQ(vorn::builtins::images::pixelMaskOf(255), 0xFF0000u);
  EXPECT_EQ(vorn::builtins::images::pixelMaskOf(16711680), 0x0000FFu);
  EXPECT_EQ(vorn::builtins::images::pixelMaskOf(0), 0xFFFFFFu);
  EXPECT_EQ(vorn::builtins::images::pixelMaskOf(-1), 0xFFFFFFu);
}

}  // namespace

namespace {

// A search that starts by anchor and meets, lower down, stripes the anchor
// cannot tell apart: the hits above and below the change of way must both
// come in order.
TEST(ImageSearchReference, SwitchesWayPartWay) {
  std::mt19937 rng(31);
  OwnedImage area = randomImage(rng, 64, 48, {0x000001, 0x000002, 0x000003});
  for (int y = 16; y < 48; ++y)
    for (int x = 0; x < 64; ++x) area.at(x, y) = x % 2 ? 0xFFFFFF : 0x000000;
  OwnedImage tmpl(8, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 8; ++x) tmpl.at(x, y) = x % 2 ? 0xFFFFFF : 0x000000;
  tmpl.at(7, 4) = 0x000000;  // the stripes with their last pixel changed
  auto paste = [&](int px, int py) {
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 8; ++x) area.at(px + x, py + y) = tmpl.at(x, y);
  };
  paste(10, 2);
  paste(20, 30);
  paste(40, 30);
  paste(50, 43);
  for (int mode : {0, 1, 4, -1}) {
    for (int64_t hitNumber : kHitNumbers) {
      expectSameAsReference(area.view(), tmpl.view(), {mode, 0, hitNumber}, "stripes below");
    }
  }
  ImageSearchResult found = searchImage(area.view(), tmpl.view(), {0, 0, -1});
  EXPECT_EQ(found.hits, (std::vector<ImageHit>{{10, 2}, {20, 30}, {40, 30}, {50, 43}}));
}

}  // namespace
