#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "builtins/files/drop_file.h"

namespace vorn::builtins::files {
namespace {

TEST(DropFileArguments, CoordinatesAreSmallIntegersAndFloats) {
  struct Case {
    Value value;
    bool coordinate;
  };
  const Case cases[] = {
      {Value::number(10), true},     {Value::smallInt(1), true},  {Value::integer(1), true},
      {Value::single(1.5f), true},   {Value::int64(1), false},    {Value::byte(1), false},
      {Value::text(u"10"), false},   {Value(), false},            {Value::boolean(true), false},
      {Value::date(1), false},       {Value::currencyScaled(10000), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isCoordinateValue(c.value), c.coordinate) << int(c.value.kind());
}

TEST(DropFileArguments, ListSplitsIntoFolderAndTrimmedFiles) {
  struct Case {
    std::vector<Text> list;
    bool position;
    Text folder;
    std::vector<Text> files;
  };
  const Case cases[] = {
      {{u"C:\\dir", u"a.txt", u"b.txt"}, false, u"C:\\dir", {u"a.txt", u"b.txt"}},
      {{u"10", u"20", u"C:\\dir", u"a.txt"}, true, u"C:\\dir", {u"a.txt"}},
      // Files are trimmed and empty ones dropped; the folder is kept as given.
      {{u" C:\\dir ", u"  a.txt ", u"", u"\t", u"b.txt"}, false, u" C:\\dir ", {u"a.txt", u"b.txt"}},
      // An empty folder is the current one.
      {{u"", u"a.txt"}, false, u"", {u"a.txt"}},
      {{u"10", u"20"}, true, u"", {}},
      {{}, false, u"", {}},
  };
  for (const Case& c : cases) {
    std::optional<DropPosition> position;
    if (c.position) position = DropPosition{10, 20};
    const DropRequest request = splitDropList(c.list, position);
    EXPECT_EQ(request.folder, c.folder);
    EXPECT_EQ(request.files, c.files);
    EXPECT_EQ(request.position.has_value(), c.position);
  }
}

// A 716 x 566 frame at (40, 40) around a 700 x 520 client: the origin is
// (56, 86), the client's size up and left of the frame's bottom-right.
DropGeometry window() {
  DropGeometry g;
  g.frame = {40, 40, 756, 606};
  g.clientWidth = 700;
  g.clientHeight = 520;
  g.desktop = {0, 0, 1280, 1024};
  return g;
}

TEST(DropFilePoint, CentreOrGivenPointFromTheOrigin) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::optional<DropPosition> position;
    std::optional<ScreenPoint> point;
  };
  const Case cases[] = {
      {std::nullopt, ScreenPoint{56 + 350, 86 + 260}},
      {DropPosition{10, 20}, ScreenPoint{66, 106}},
      {DropPosition{10.4, 19.6}, ScreenPoint{66, 106}},
      {DropPosition{700, 520}, ScreenPoint{756, 606}},  // the far edge is still inside
      {DropPosition{701, 20}, std::nullopt},
      {DropPosition{10, 520.6}, std::nullopt},
      {DropPosition{1e9, 1e9}, std::nullopt},
      {DropPosition{-1e9, -1e9}, ScreenPoint{0, 0}},  // kept on the desktop
      {DropPosition{std::nan(""), 5}, std::nullopt},
      {DropPosition{5, -inf}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dropPoint(window(), c.position), c.point);
}

TEST(DropFilePoint, KeptOnTheDesktop) {
  DropGeometry g = window();
  g.frame = {1200, 980, 1916, 1546};  // mostly off the desktop's bottom-right
  EXPECT_EQ(dropPoint(g, std::nullopt), (ScreenPoint{1279, 1023}));
  g.desktop = {-1280, -200, 1280, 1024};
  g.frame = {-2000, -900, -1284, -334};
  EXPECT_EQ(dropPoint(g, DropPosition{0, 0}), (ScreenPoint{-1280, -200}));
}

TEST(DropFilePoint, TaskbarBelowTheWindowTop) {
  struct Case {
    windows::ScreenRect taskbar;
    int32_t frameTop;
    int32_t y;  // of the point 500 px below the origin
  };
  // The origin's y is frameTop + 46; the point is 500 below it.
  const Case cases[] = {
      {{0, 620, 1280, 660}, 100, 619},   // on the taskbar: moved above it
      {{0, 700, 1280, 740}, 100, 646},   // above the taskbar: kept
      {{0, 600, 1280, 640}, 600, 1023},  // the window starts on the taskbar: kept (clamped)
      {{0, 0, 1280, 40}, -460, 86},      // a taskbar on top: kept
  };
  for (const Case& c : cases) {
    DropGeometry g = window();
    g.frame.top = c.frameTop;
    g.frame.bottom = c.frameTop + 566;
    g.taskbar = c.taskbar;
    const auto point = dropPoint(g, DropPosition{0, 500});
    ASSERT_TRUE(point);
    EXPECT_EQ(point->y, c.y) << c.taskbar.top << " " << c.frameTop;
  }
}

TEST(DropFileHost, NoWindowTakesADrop) { EXPECT_EQ(dropTargetWindow(0), 0u); }

}  // namespace
}  // namespace vorn::builtins::files
