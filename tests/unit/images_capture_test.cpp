// What a capture takes and from where, over made-up windows: the screen's
// limits, frame and client areas, the climb from a child, the rendered
// bitmap's offsets, and when a composed window is rendered by kind 0.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "builtins/images/capture_plan.h"

namespace {

using namespace vorn::builtins::images;
using vorn::Text;

// frame is the visible frame, window the whole window rectangle and client the client area on
// screen. A parent of 0 marks a top-level window.
struct FakeWindow {
  ScreenRect frame, window, client;
  uintptr_t parent = 0;
  Text className = u"PLAIN";
  bool maximized = false;
};

// Answers planCapture's questions from the windows map. A handle missing from the map makes every
// method but isWindow and the desktop, os and above answers throw from map::at.
class FakeFacts : public CaptureFacts {
 public:
  std::map<uintptr_t, FakeWindow> windows;
  ScreenRect desktop{0, 0, 1280, 1024};
  // The tests set 60, 19 and 12 here to reach different rendering rules.
  int32_t os = 60;
  std::vector<WindowAbove> above;

  bool isWindow(uintptr_t w) override { return windows.count(w) != 0; }
  uintptr_t topLevelOf(uintptr_t w) override {
    while (windows.at(w).parent) w = windows.at(w).parent;
    return w;
  }
  ScreenRect visibleFrame(uintptr_t w) override { return windows.at(w).frame; }
  ScreenRect windowRect(uintptr_t w) override { return windows.at(w).window; }
  ScreenRect clientOnScreen(uintptr_t w) override { return windows.at(w).client; }
  ScreenRect virtualDesktop() override { return desktop; }
  bool isMaximized(uintptr_t w) override { return windows.at(w).maximized; }
  Text className(uintptr_t w) override { return windows.at(w).className; }
  int32_t osNumber() override { return os; }
  // Every handle gets the same list of windows above.
  std::vector<WindowAbove> windowsAbove(uintptr_t) override { return above; }
};

// A top-level window 100 at (100, 50), 300 x 200 as seen, with a 7-pixel
// invisible frame on the left, right and bottom, and a client area at
// (108, 80); a child 101 whose frame starts at (120, 100), its client
// area at (125, 104).
FakeFacts facts() {
  FakeFacts f;
  // Window 100's whole rectangle runs from x 93 to 407 and down to 257, while its visible frame is
  // 100 to 400 by 50 to 250. That leaves a 7-pixel invisible edge on the left, right and bottom.
  f.windows[100] = {{100, 50, 400, 250}, {93, 50, 407, 257}, {108, 80, 392, 242}};
  // The fourth field is parent, so 101 is a child of 100.
  f.windows[101] = {{120, 100, 220, 130}, {120, 100, 220, 130}, {125, 104, 215, 126}, 100};
  return f;
}

// x and y are where the taken area starts: on the screen, or in the rendered bitmap when render is
// true. The clientOnly and render sizes are checked only for rendered plans.
struct Expected {
  bool render;
  int64_t x, y;
  int32_t width, height;
  bool clientOnly = false;
  int32_t renderWidth = 0, renderHeight = 0;
};

// Every rendered plan is expected to render window 100, even when the request named its child.
void expectPlan(const CapturePlan& plan, const Expected& e, const std::string& what) {
  EXPECT_EQ(plan.failure, CapturePlan::Failure::None) << what;
  EXPECT_EQ(plan.render, e.render) << what;
  EXPECT_EQ(plan.x, e.x) << what;
  EXPECT_EQ(plan.y, e.y) << what;
  EXPECT_EQ(plan.width, e.width) << what;
  EXPECT_EQ(plan.height, e.height) << what;
  if (e.render) {
    EXPECT_EQ(plan.window, 100u) << what;
    EXPECT_EQ(plan.printClientOnly, e.clientOnly) << what;
    EXPECT_EQ(plan.renderWidth, e.renderWidth) << what;
    EXPECT_EQ(plan.renderHeight, e.renderHeight) << what;
  }
}

TEST(ImagesCapture, ScreenAndWindowAreas) {
  // A request lists the window (0 for the screen), x, y, width and height, then the kind and
  // whether the area is relative to the client area.
  struct Case {
    const char* what;
    CaptureRequest request;
    Expected expected;
  };
  // Worked numbers: width 0 from x 1000 reaches 1280, giving 280, and height -5 from 900 gives
  // 124. Frame-relative (10, 20) starts at (110, 70), with 290 x 180 left to the frame's edges.
  // The child's (1, 2) lands at (121, 102). A rendered frame starts at (7, 0) in a 314 x 207
  // bitmap, because the whole window starts 7 pixels left of the visible frame.
  const Case cases[] = {
      {"a screen area", {0, 10, 20, 30, 40}, {false, 10, 20, 30, 40}},
      {"missing sizes reach the desktop's edges", {0, 1000, 900, 0, -5}, {false, 1000, 900, 280, 124}},
      {"sizes no larger than the desktop", {0, -50, 0, 5000, 5000}, {false, -50, 0, 1280, 1024}},
      {"relative to the visible frame", {100, 5, 6, 10, 10}, {false, 105, 56, 10, 10}},
      {"relative to the client area", {100, 5, 6, 10, 10, kCaptureFront, true}, {false, 113, 86, 10, 10}},
      {"to the frame's edges", {100, 10, 20}, {false, 110, 70, 290, 180}},
      {"to the client's edges", {100, 0, 0, 0, 0, 0, true}, {false, 108, 80, 284, 162}},
      {"window sizes no larger than the desktop", {100, 0, 0, 1000000000, 1000000000, kCaptureRender},
       {true, 7, 0, 1280, 1024, false, 314, 207}},
      {"a child climbs and shifts", {101, 1, 2, 3, 4}, {false, 121, 102, 3, 4}},
      {"a child's client area is its own", {101, 0, 0, 5, 5, 0, true}, {false, 125, 104, 5, 5}},
      {"a child's area to its own edges", {101, 10, 10}, {false, 130, 110, 90, 20}},
      {"rendered frame: the invisible frame counts", {100, 0, 0, 10, 10, kCaptureRender},
       {true, 7, 0, 10, 10, false, 314, 207}},
      {"rendered client area", {100, 2, 3, 10, 10, kCaptureRender, true}, {true, 2, 3, 10, 10, true, 284, 162}},
  };
  for (const Case& c : cases) {
    FakeFacts f = facts();
    expectPlan(planCapture(c.request, f), c.expected, c.what);
  }
}

// At os 19 a rendered client area becomes a rendered whole window with the client's place added.
// The client at (108, 80) sits (15, 30) into the window at (93, 50), so (2, 3) becomes (17, 33).
// At 12 the client area is read from the screen at (110, 83).
TEST(ImagesCapture, OlderSystems) {
  FakeFacts f = facts();
  f.os = 19;  // client areas are cut out of the whole window
  expectPlan(planCapture({100, 2, 3, 10, 10, kCaptureRender, true}, f), {true, 17, 33, 10, 10, false, 314, 207},
             "render the whole window");
  f.os = 12;  // nothing is rendered
  expectPlan(planCapture({100, 2, 3, 10, 10, kCaptureRender, true}, f), {false, 110, 83, 10, 10}, "from the screen");
}

// Each case runs for both classes. A kind 0 request renders only when the case says so and the
// class is APPLICATIONFRAMEWINDOW; it never renders at os 12 or with kind front.
TEST(ImagesCapture, ComposedWindowsByKindZero) {
  struct Case {
    const char* what;
    ScreenRect frame;
    bool maximized;
    std::vector<WindowAbove> above;
    bool render;
  };
  // offDesktop reaches x 1550, past the desktop's right edge at 1280.
  const ScreenRect onDesktop{100, 50, 400, 250}, offDesktop{1250, 50, 1550, 250};
  auto window = [](ScreenRect r, bool titled, const char16_t* cls, bool tool = false, bool stop = false) {
    return WindowAbove{r, titled, cls, tool, stop};
  };
  // The request covers x 100 to 150 and y 50 to 100 on screen. overArea overlaps it, while
  // elsewhere does not.
  const ScreenRect overArea{120, 60, 200, 100}, elsewhere{600, 600, 700, 700};
  const Case cases[] = {
      {"on the desktop, nothing above", onDesktop, false, {}, false},
      {"partly off the desktop", offDesktop, false, {}, true},
      {"maximized, partly off the desktop", offDesktop, true, {}, false},
      {"a window above, elsewhere", onDesktop, false, {window(elsewhere, true, u"X")}, false},
      {"a window above the area", onDesktop, false, {window(overArea, true, u"X")}, true},
      {"the STOP window above", onDesktop, false, {window(overArea, true, u"TFTEISI", false, true)}, false},
      {"an empty window above", onDesktop, false, {window({150, 60, 150, 100}, true, u"X")}, false},
      {"an untitled shadow", onDesktop, false, {window(overArea, false, u"SYSSHADOW")}, false},
      {"an untitled tool tip", onDesktop, false, {window(overArea, false, u"TOOLTIPS_CLASS32")}, false},
      {"a titled shadow counts", onDesktop, false, {window(overArea, true, u"SYSSHADOW")}, true},
      {"a topmost tool window over a normal one", onDesktop, false, {window(overArea, true, u"X", true)}, true},
      {"a topmost tool window over a maximized one", onDesktop, true, {window(overArea, true, u"X", true)}, false},
  };
  // The cases render when the window is partly off the desktop and not maximized, or when a window
  // above overlaps the area. They do not render when that window is flagged stop, has zero width,
  // is an untitled shadow or tool tip, or is a topmost tool window over a maximized one.
  for (const Case& c : cases) {
    for (const char16_t* cls : {u"APPLICATIONFRAMEWINDOW", u"PLAIN"}) {
      FakeFacts f = facts();
      f.windows[100].frame = c.frame;
      f.windows[100].window = c.frame;
      f.windows[100].className = cls;
      f.windows[100].maximized = c.maximized;
      f.above = c.above;
      const CapturePlan plan = planCapture({100, 0, 0, 50, 50}, f);
      const bool expected = c.render && Text(cls) == u"APPLICATIONFRAMEWINDOW";
      EXPECT_EQ(plan.render, expected) << c.what;
      f.os = 12;
      EXPECT_FALSE(planCapture({100, 0, 0, 50, 50}, f).render) << c.what << " on an old system";
      // Kind 1 is always the screen.
      f.os = 60;
      EXPECT_FALSE(planCapture({100, 0, 0, 50, 50, kCaptureFront}, f).render) << c.what;
    }
  }
}

// Handle 555 is not in the map. Frame-relative x 400 starts at screen x 500, past the frame's
// right edge at 400. Screen x 1280 is the desktop's edge.
TEST(ImagesCapture, Failures) {
  FakeFacts f = facts();
  EXPECT_EQ(planCapture({555, 0, 0, 5, 5}, f).failure, CapturePlan::Failure::NoWindow);
  EXPECT_EQ(planCapture({100, 400, 0}, f).failure, CapturePlan::Failure::EmptyArea) << "beyond the right edge";
  EXPECT_EQ(planCapture({0, 1280, 0}, f).failure, CapturePlan::Failure::EmptyArea) << "beyond the desktop";
  // A zero whole-window rectangle leaves nothing to render.
  f.windows[100].window = {0, 0, 0, 0};
  EXPECT_EQ(planCapture({100, 0, 0, 5, 5, kCaptureRender}, f).failure, CapturePlan::Failure::EmptyArea)
      << "a window with nothing to render";
}

}  // namespace
