// The image search on a 1920x1080 area: its worst cases, a typical one, and
// the plain row scan beside the worst for comparison.
//
//   image_search_bench [--quick] [--runs N] [NAME...]
//
// Prints one line per case: the best time of N runs (default 5; --quick: 1)
// in milliseconds and the hits found. The search itself only; a capture
// costs its own time on top.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include "../../tests/unit/images_reference.h"
#include "builtins/images/image_search.h"

using namespace vorn::builtins::images;
using vorn::test::OwnedImage;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Copies a w by h block starting at (x, y). Callers keep it inside from, as the random cases do
// with (1880, 1060) for 40x20, which ends at (1919, 1079).
OwnedImage cut(const OwnedImage& from, int x, int y, int w, int h) {
  OwnedImage out(w, h);
  for (int ty = 0; ty < h; ++ty)
    for (int tx = 0; tx < w; ++tx) out.at(tx, ty) = from.at(x + tx, y + ty);
  return out;
}

// The fixed seed gives the same screen on every run; the mask keeps each pixel to its 24 colour
// bits.
OwnedImage randomScreen(uint32_t seed) {
  std::mt19937 rng(seed);
  OwnedImage out(kWidth, kHeight);
  for (uint32_t& p : out.pixels) p = rng() & 0xFFFFFF;
  return out;
}

// Something like a desktop: flat panels, text-like specks of a few colours.
OwnedImage variedScreen(uint32_t seed) {
  std::mt19937 rng(seed);
  OwnedImage out(kWidth, kHeight, 0xF0F0F0);
  const uint32_t colours[] = {0xFFFFFF, 0xF0F0F0, 0x0078D7, 0x000000, 0x333333, 0xE1E1E1, 0xCCE8FF};
  for (int i = 0; i < 400; ++i) {
    // Panels of 20 to 419 by 10 to 209 pixels may start near an edge; the loops below clip them
    // with std::min.
    int x = rng() % kWidth, y = rng() % kHeight, w = 20 + rng() % 400, h = 10 + rng() % 200;
    uint32_t c = colours[rng() % 7];
    for (int yy = y; yy < std::min(kHeight, y + h); ++yy)
      for (int xx = x; xx < std::min(kWidth, x + w); ++xx) out.at(xx, yy) = c;
  }
  // The 200,000 specks use only colours[3] and colours[4], black and 0x333333.
  for (int i = 0; i < 200000; ++i) out.at(rng() % kWidth, rng() % kHeight) = colours[3 + rng() % 2];
  return out;
}

OwnedImage stripes() {
  OwnedImage out(kWidth, kHeight);
  // Even columns are black and odd ones white.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) out.at(x, y) = x % 2 ? 0xFFFFFF : 0x000000;
  return out;
}

struct Case {
  const char* name;
  const char* what;
  std::function<OwnedImage()> area;
  std::function<OwnedImage(const OwnedImage&)> tmpl;
  ImageSearch how;
  // Reference cases run once, whatever --runs says.
  bool reference = false;  // time the plain row scan instead
};

// Every pixel but the bottom right matches the flat 0x336699 screen. A scan comparing pixels in
// row order therefore reaches the last pixel at every position before it fails.
OwnedImage lastPixelDiffers(int w, int h) {
  OwnedImage t(w, h, 0x336699);
  t.at(w - 1, h - 1) = 0x336698;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  int runs = 5;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else {
      only.push_back(argv[i]);
    }
  }
  // --quick wins over --runs in either order.
  if (quick) runs = 1;
  auto flat = [] { return OwnedImage(kWidth, kHeight, 0x336699); };
  const Case cases[] = {
      {"flat", "flat screen, 40x20 template differing in its last pixel", flat,
       [](const OwnedImage&) { return lastPixelDiffers(40, 20); }, {0, 0, 1}},
      {"flat-big", "flat screen, 400x200 template differing in its last pixel", flat,
       [](const OwnedImage&) { return lastPixelDiffers(400, 200); }, {0, 0, 1}},
      {"flat-mode1", "the same, mode 1", flat, [](const OwnedImage&) { return lastPixelDiffers(40, 20); },
       {1, 0, 1}},
      {"flat-mode-1", "the same, mode -1 (the last pixel made white)", flat,
       [](const OwnedImage&) {
         OwnedImage t = lastPixelDiffers(40, 20);
         t.at(39, 19) = 0xFFFFFF;
         return t;
       },
       {-1, 0, 1}},
      {"varied", "varied screen, 40x20 template found near the end", [] { return variedScreen(1); },
       [](const OwnedImage& a) { return cut(a, 1700, 1000, 40, 20); }, {0, 0, 1}},
      {"varied-all", "the same, every hit", [] { return variedScreen(1); },
       [](const OwnedImage& a) { return cut(a, 1700, 1000, 40, 20); }, {0, 0, -1}},
      {"random", "random screen, 40x20 template from its bottom right", [] { return randomScreen(2); },
       [](const OwnedImage& a) { return cut(a, kWidth - 40, kHeight - 20, 40, 20); }, {0, 0, 1}},
      {"random-mask", "the same, mask IMG_MSK_BGR1", [] { return randomScreen(2); },
       [](const OwnedImage& a) { return cut(a, kWidth - 40, kHeight - 20, 40, 20); }, {0, 65793, 1}},
      {"random-mode-1", "the same, mode -1", [] { return randomScreen(2); },
       [](const OwnedImage& a) { return cut(a, kWidth - 40, kHeight - 20, 40, 20); }, {-1, 0, 1}},
      {"stripes", "one-pixel stripes, 40x20 template of them with its last pixel swapped", stripes,
       [](const OwnedImage& a) {
         OwnedImage t = cut(a, 0, 0, 40, 20);
         // XOR with 0xFFFFFF swaps black and white; (39, 19) sits in an odd column, so its white
         // becomes black.
         t.at(39, 19) ^= 0xFFFFFF;
         return t;
       },
       {0, 0, 1}},
      {"stripes-mode1", "the same in mode 1, the template framed by its corner colour", stripes,
       [](const OwnedImage& a) {
         OwnedImage t = cut(a, 0, 0, 40, 20);
         // The frame is 0x00FF00, which the case text calls the corner colour. (38, 18) is in an
         // even column, so the swapped pixel turns from black to white.
         for (int x = 0; x < 40; ++x) t.at(x, 0) = t.at(x, 19) = 0x00FF00;
         for (int y = 0; y < 20; ++y) t.at(0, y) = t.at(39, y) = 0x00FF00;
         t.at(38, 18) ^= 0xFFFFFF;
         return t;
       },
       {1, 0, 1}},
      {"checker-mode1", "stripes, mode 1, a checkerboard template of them and its corner colour, one pixel swapped",
       stripes,
       [](const OwnedImage& a) {
         OwnedImage t = cut(a, 0, 0, 40, 20);
         for (int y = 0; y < 20; ++y)
           for (int x = 0; x < 40; ++x)
             if ((x / 2 + y) % 2 == 0) t.at(x, y) = 0x00FF00;
         // (39, 18) gives 19 + 18 = 37, which is odd, so it keeps its white stripe and the XOR
         // makes it black.
         t.at(39, 18) ^= 0xFFFFFF;  // a solid pixel
         return t;
       },
       {1, 0, 1}},
      {"many", "flat screen, 1x1 template, every hit (4096 and more)", flat,
       [](const OwnedImage&) { return OwnedImage(1, 1, 0x336699); }, {0, 0, -1}},
      {"many-40x20", "flat screen, flat 40x20 template, every hit", flat,
       [](const OwnedImage&) { return OwnedImage(40, 20, 0x336699); }, {0, 0, -1}},
      {"whole", "random screen, the whole screen as template", [] { return randomScreen(3); },
       [](const OwnedImage& a) { return a; }, {0, 0, 1}},
      {"half", "random screen, its right half as template", [] { return randomScreen(3); },
       [](const OwnedImage& a) { return cut(a, kWidth / 2, 0, kWidth / 2, kHeight); }, {0, 0, 1}},
      {"reference-flat", "plain row scan: flat screen, 40x20 template differing in its last pixel", flat,
       [](const OwnedImage&) { return lastPixelDiffers(40, 20); }, {0, 0, 1}, true},
  };
  for (const Case& c : cases) {
    // Names given on the command line pick the cases; giving none runs them all.
    if (!only.empty() && std::find(only.begin(), only.end(), c.name) == only.end()) continue;
    OwnedImage area = c.area();
    // The template is built from the area, so the cut cases match real pixels; neither build is
    // timed.
    OwnedImage tmpl = c.tmpl(area);
    double best = 1e300;
    ImageSearchResult result;
    for (int run = 0; run < (c.reference ? 1 : runs); ++run) {
      auto start = std::chrono::steady_clock::now();
      result = c.reference ? vorn::test::referenceSearch(area.view(), tmpl.view(), c.how)
                           : searchImage(area.view(), tmpl.view(), c.how);
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    // A + after the hit count marks a search that reported too many hits.
    std::printf("%-15s %9.2f ms  %5zu hits%s  %s\n", c.name, best, result.hits.size(),
                result.tooManyHits ? "+" : " ", c.what);
  }
  return 0;
}
