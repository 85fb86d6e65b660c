#include "builtins/images/capture_plan.h"
#include <algorithm>

namespace vorn::builtins::images {

namespace {

bool overlaps(const ScreenRect& a, int64_t x, int64_t y, int64_t width, int64_t height) {
  return a.left < x + width && x < a.right && a.top < y + height && y < a.bottom;
}

bool inside(const ScreenRect& outer, int64_t x, int64_t y, int64_t width, int64_t height) {
  return x >= outer.left && y >= outer.top && x + width <= outer.right && y + height <= outer.bottom;
}

// Windows drawn by the desktop's composition may show something else on
// the screen than they hold: these are rendered unless the screen is sure
// to show them.
bool renderFramedApp(uintptr_t window, int64_t x, int64_t y, int64_t width, int64_t height, CaptureFacts& facts) {
  const bool maximized = facts.isMaximized(window);
  if (!maximized && !inside(facts.virtualDesktop(), x, y, width, height)) return true;
  for (const WindowAbove& above : facts.windowsAbove(window)) {
    if (above.stopWindow || above.rect.empty()) continue;
    if (!above.titled && (above.className == u"SYSSHADOW" || above.className == u"TOOLTIPS_CLASS32")) continue;
    if (maximized && above.topmostTool) continue;
    if (overlaps(above.rect, x, y, width, height)) return true;
  }
  return false;
}

int32_t clampSize(int64_t size) { return static_cast<int32_t>(std::clamp<int64_t>(size, 0, INT32_MAX)); }

}  // namespace

CapturePlan planCapture(const CaptureRequest& request, CaptureFacts& facts) {
  CapturePlan plan;
  const ScreenRect desktop = facts.virtualDesktop();
  if (request.window == 0) {
    int64_t width = request.width > 0 ? request.width : int64_t{desktop.right} - request.x;
    int64_t height = request.height > 0 ? request.height : int64_t{desktop.bottom} - request.y;
    width = std::min<int64_t>(width, desktop.width());
    height = std::min<int64_t>(height, desktop.height());
    plan.x = request.x;
    plan.y = request.y;
    plan.width = clampSize(width);
    plan.height = clampSize(height);
    if (plan.width <= 0 || plan.height <= 0) plan.failure = CapturePlan::Failure::EmptyArea;
    return plan;
  }
  if (!facts.isWindow(request.window)) {
    plan.failure = CapturePlan::Failure::NoWindow;
    return plan;
  }
  // A child is captured through its top-level window, but the area stays
  // relative to the child's own frame or client area: shifting it by the
  // difference of the frames alone would put a client-relative area off by
  // the top window's caption and border.
  const uintptr_t top = facts.topLevelOf(request.window);
  const ScreenRect base =
      request.client ? facts.clientOnScreen(request.window) : facts.visibleFrame(request.window);
  const int64_t screenX = base.left + request.x, screenY = base.top + request.y;
  // Sizes are limited to the desktop's, as on the screen: a window's area
  // past that shows nothing and would only cost memory.
  const int64_t width =
      std::min<int64_t>(request.width > 0 ? request.width : int64_t{base.right} - screenX, desktop.width());
  const int64_t height =
      std::min<int64_t>(request.height > 0 ? request.height : int64_t{base.bottom} - screenY, desktop.height());
  plan.width = clampSize(width);
  plan.height = clampSize(height);
  if (plan.width <= 0 || plan.height <= 0) {
    plan.failure = CapturePlan::Failure::EmptyArea;
    return plan;
  }

  const int32_t os = facts.osNumber();
  bool render = request.kind == kCaptureRender;
  if (request.kind == kCaptureDefault && facts.className(top) == u"APPLICATIONFRAMEWINDOW")
    render = renderFramedApp(top, screenX, screenY, width, height, facts);
  if (os <= 12) render = false;
  if (!render) {
    plan.x = screenX;
    plan.y = screenY;
    return plan;
  }
  // The rendered bitmap starts at the client area's corner with
  // PW_CLIENTONLY, else at the window rectangle's, whose invisible frame
  // the visible frame leaves out. Older systems render client areas wrong:
  // there the whole window is rendered and the client area cut out.
  plan.render = true;
  plan.window = top;
  plan.printClientOnly = request.client && os >= 20;
  const ScreenRect rendered = plan.printClientOnly ? facts.clientOnScreen(top) : facts.windowRect(top);
  plan.renderWidth = std::max(rendered.width(), 0);
  plan.renderHeight = std::max(rendered.height(), 0);
  plan.x = screenX - rendered.left;
  plan.y = screenY - rendered.top;
  if (plan.renderWidth == 0 || plan.renderHeight == 0) plan.failure = CapturePlan::Failure::EmptyArea;
  return plan;
}

}  // namespace vorn::builtins::images
