// What a capture takes and from where: the screen, or a window rendered by
// PrintWindow, and which rectangle of either. Worked out over window facts
// only, so the choices are tested on the host with made-up windows.
#pragma once
#include <cstdint>
#include <vector>
#include "builtins/windows/window_geometry.h"
#include "platform/text.h"

namespace vorn::builtins::images {

using windows::ScreenRect;

// Capture kinds (MORG_FORE / IMG_FORE, MORG_BACK / IMG_BACK; 0 the default).
inline constexpr int32_t kCaptureDefault = 0;
inline constexpr int32_t kCaptureFront = 1;
inline constexpr int32_t kCaptureRender = 2;

struct CaptureRequest {
  uintptr_t window = 0;  // 0: the screen
  int64_t x = 0, y = 0;  // on the screen, or relative to the window (its client area)
  int64_t width = 0, height = 0;  // 0 or less: to the right or bottom edge
  int32_t kind = kCaptureDefault;
  bool client = false;
};

// A visible window above the captured one in Z order.
struct WindowAbove {
  ScreenRect rect;
  bool titled = false;
  Text className;  // upper case
  bool topmostTool = false;
  bool stopWindow = false;  // this program's STOP window
};

class CaptureFacts {
 public:
  virtual ~CaptureFacts() = default;
  virtual bool isWindow(uintptr_t window) = 0;
  virtual uintptr_t topLevelOf(uintptr_t window) = 0;
  virtual ScreenRect visibleFrame(uintptr_t window) = 0;
  virtual ScreenRect windowRect(uintptr_t window) = 0;
  virtual ScreenRect clientOnScreen(uintptr_t window) = 0;
  virtual ScreenRect virtualDesktop() = 0;
  virtual bool isMaximized(uintptr_t window) = 0;
  virtual Text className(uintptr_t window) = 0;  // upper case
  // The number KINDOFOS gives without arguments.
  virtual int32_t osNumber() = 0;
  virtual std::vector<WindowAbove> windowsAbove(uintptr_t window) = 0;
};

struct CapturePlan {
  enum class Failure : uint8_t { None, NoWindow, EmptyArea };
  Failure failure = Failure::None;
  bool render = false;  // PrintWindow into a bitmap, else a copy of the screen
  uintptr_t window = 0;  // the top-level window rendered
  bool printClientOnly = false;  // PW_CLIENTONLY
  int32_t renderWidth = 0, renderHeight = 0;  // the rendered bitmap
  // The area: on the screen, or in the rendered bitmap.
  int64_t x = 0, y = 0;
  int32_t width = 0, height = 0;
};

CapturePlan planCapture(const CaptureRequest& request, CaptureFacts& facts);

}  // namespace vorn::builtins::images
