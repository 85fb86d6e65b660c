// The host build has no screen and no clipboard: a stand-in picture tests
// set plays both (stand_in_screen.h). No window can be captured and no
// JPEG written.
#include "builtins/images/image_system.h"
#include "builtins/images/posix/stand_in_screen.h"
#include "builtins/windows/window_geometry.h"

namespace vorn::builtins::images {

// A function-local static, so the process has one screen picture and one clipboard, created on
// first use. Callers fill it before the capture and clipboard calls read it.
StandInScreen& standInScreen() {
  static StandInScreen screen;
  return screen;
}

namespace {

// isWindow is false for every handle, every rectangle is empty, and topLevelOf returns its
// argument. Only the virtual desktop comes from the windows module.
class NoWindows : public CaptureFacts {
 public:
  bool isWindow(uintptr_t) override { return false; }
  uintptr_t topLevelOf(uintptr_t window) override { return window; }
  ScreenRect visibleFrame(uintptr_t) override { return {}; }
  ScreenRect windowRect(uintptr_t) override { return {}; }
  ScreenRect clientOnScreen(uintptr_t) override { return {}; }
  ScreenRect virtualDesktop() override { return windows::virtualDesktop(); }
  bool isMaximized(uintptr_t) override { return false; }
  Text className(uintptr_t) override { return {}; }
  int32_t osNumber() override { return 0; }
  std::vector<WindowAbove> windowsAbove(uintptr_t) override { return {}; }
};

// Desktop coordinates become picture coordinates by subtracting the desktop's top-left. Points
// beyond the picture read as 0 and still succeed; the function is false only when no picture is
// set.
bool screenPixel(int64_t x, int64_t y, uint32_t& pixel) {
  const Picture& screen = standInScreen().screen;
  const ScreenRect desktop = windows::virtualDesktop();
  x -= desktop.left;
  y -= desktop.top;
  if (screen.pixels.empty()) return false;
  pixel = x >= 0 && y >= 0 && x < screen.width && y < screen.height ? screen.at(static_cast<int>(x), static_cast<int>(y)) : 0;
  return true;
}

}  // namespace

CaptureOutcome capturePicture(const CaptureRequest& request, Picture& out) {
  NoWindows facts;
  const CapturePlan plan = planCapture(request, facts);
  if (plan.failure == CapturePlan::Failure::NoWindow) return CaptureOutcome::NoWindow;
  if (plan.failure == CapturePlan::Failure::EmptyArea) return CaptureOutcome::EmptyArea;
  // This is checked after planning, so NoWindow and EmptyArea are reported even without a picture.
  if (standInScreen().screen.pixels.empty()) return CaptureOutcome::Failed;
  out.width = plan.width;
  out.height = plan.height;
  // Each pixel is zeroed first; screenPixel's result can be ignored because the emptiness check
  // above already passed.
  out.pixels.assign(static_cast<size_t>(plan.width) * plan.height, 0);
  for (int y = 0; y < plan.height; ++y)
    for (int x = 0; x < plan.width; ++x) screenPixel(plan.x + x, plan.y + y, out.pixels[static_cast<size_t>(y) * plan.width + x]);
  return CaptureOutcome::Done;
}

PixelOutcome captureScreenPixel(int64_t x, int64_t y, uint32_t& pixel) {
  const ScreenRect desktop = windows::virtualDesktop();
  // The desktop's right and bottom are exclusive.
  if (x < desktop.left || y < desktop.top || x >= desktop.right || y >= desktop.bottom) return PixelOutcome::Outside;
  return screenPixel(x, y, pixel) ? PixelOutcome::Done : PixelOutcome::Failed;
}

bool clipboardDib(std::string& out) {
  out = standInScreen().clipboard;
  // An empty string counts as no bitmap.
  return !out.empty();
}

bool putClipboardDib(const std::string& dib) {
  standInScreen().clipboard = dib;
  return true;
}

// Every request fails.
bool saveJpegFile(TextView, const Picture&, int) { return false; }

}  // namespace vorn::builtins::images
