// The image functions' own costs under Windows (Wine): capturing the whole
// screen, searching 1920x1080 buffers built here (a flat screen with a
// template differing in its last pixel; a varied screen with a 40x20
// template), and one screen pixel through the capture path against a raw
// GetPixel. Best of RUNS; times in milliseconds (microseconds per pixel).
// Usage: image_capture_bench.exe [RUNS]
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>
#include "builtins/images/image_search.h"
#include "builtins/images/image_system.h"
#include "builtins/windows/window_geometry.h"

namespace {

using namespace vorn::builtins::images;
using Clock = std::chrono::steady_clock;

template <typename Work>
double bestMs(int runs, Work work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

struct Buffer {
  int width, height;
  std::vector<uint32_t> pixels;
  PixelImage view() const { return {pixels.data(), width, height, width}; }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 5;
  const auto desktop = vorn::builtins::windows::virtualDesktop();

  Picture screen;
  CaptureOutcome outcome = CaptureOutcome::Failed;
  const double capture = bestMs(runs, [&] {
    outcome = capturePicture({0, desktop.left, desktop.top, desktop.width(), desktop.height()}, screen);
  });
  std::printf("capture of the whole screen (%dx%d): %.2f ms%s\n", desktop.width(), desktop.height(), capture,
              outcome == CaptureOutcome::Done ? "" : " (failed)");

  // The worst case: a flat screen, a template that differs in its last pixel.
  Buffer flat{1920, 1080, std::vector<uint32_t>(1920 * 1080, 0x808080)};
  Buffer almost{40, 20, std::vector<uint32_t>(40 * 20, 0x808080)};
  almost.pixels.back() = 0x808081;
  size_t hits = 0;
  const double worst = bestMs(runs, [&] { hits = searchImage(flat.view(), almost.view(), {}).hits.size(); });
  std::printf("search, flat 1920x1080, template differing in its last pixel: %.2f ms (%zu hits)\n", worst, hits);

  // A typical case: a varied screen (blocks of colour with noise), a 40x20
  // template cut from it near the bottom right.
  Buffer varied{1920, 1080, std::vector<uint32_t>(1920 * 1080)};
  std::mt19937 random(7);
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x)
      varied.pixels[y * 1920 + x] = ((x / 64 * 0x2F1B + y / 48 * 0x1D07) & 0xF0F0F0) | (random() & 0x070707);
  Buffer cut{40, 20, std::vector<uint32_t>(40 * 20)};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) cut.pixels[y * 40 + x] = varied.pixels[(1000 + y) * 1920 + 1800 + x];
  const double typical = bestMs(runs, [&] { hits = searchImage(varied.view(), cut.view(), {0, 0, -1}).hits.size(); });
  std::printf("search, varied 1920x1080, 40x20 template: %.2f ms (%zu hits)\n", typical, hits);

  // One pixel: the capture path PEEKCOLOR takes against GetPixel, each
  // asking for the screen's DC per call as a script's call would.
  const int pixels = 2000;
  uint32_t sink = 0;
  const double peek = bestMs(runs, [&] {
    for (int i = 0; i < pixels; ++i) {
      uint32_t pixel = 0;
      captureScreenPixel(i % 100, i % 50, pixel);  // the desktop's check included
      sink += pixel;
    }
  });
  const double raw = bestMs(runs, [&] {
    for (int i = 0; i < pixels; ++i) {
      HDC dc = GetDC(nullptr);
      sink += GetPixel(dc, i % 100, i % 50);
      ReleaseDC(nullptr, dc);
    }
  });
  const double rect = bestMs(runs, [&] {
    for (int i = 0; i < pixels; ++i) sink += vorn::builtins::windows::virtualDesktop().right;
  });
  RECT box{};
  const double clip = bestMs(runs, [&] {
    for (int i = 0; i < pixels; ++i) {
      HDC dc = GetDC(nullptr);
      GetClipBox(dc, &box);
      ReleaseDC(nullptr, dc);
      sink += box.right;
    }
  });
  std::printf("the desktop's rectangle: %.1f us; the screen DC's clip box %.1f us (%ld,%ld,%ld,%ld)\n", 1000 * rect / pixels,
              1000 * clip / pixels, box.left, box.top, box.right, box.bottom);
  std::printf("one pixel: capture path %.1f us, GetPixel %.1f us (ratio %.2f)%s\n", 1000 * peek / pixels,
              1000 * raw / pixels, peek / raw, sink == 12345 ? " " : "");
  return 0;
}
