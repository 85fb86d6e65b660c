// CHKIMG's searched area, PEEKCOLOR's colour kinds, SAVEIMG's names and
// depths, the template cache, and the family's messages.
#include <gtest/gtest.h>
#include <string>
#include "builtins/images/image_messages.h"
#include "builtins/images/image_rules.h"
#include "builtins/images/template_cache.h"

namespace {

using namespace vorn::builtins::images;
using vorn::Text;
using std::nullopt;

std::string narrow(const Text& t) { return std::string(t.begin(), t.end()); }

TEST(ImagesRules, ScreenSearchArea) {
  struct Case {
    const char* what;
    Coordinate x1, y1, x2, y2;
    SearchArea expected;
  };
  const ScreenRect desktop{-100, 0, 1180, 1024};
  const Case cases[] = {
      {"all missing: the whole desktop", nullopt, nullopt, nullopt, nullopt, {-100, 0, 1280, 1024}},
      {"edges included", 10, 20, 19, 39, {10, 20, 10, 20}},
      {"raised to the desktop", -500, -5, 0, 0, {-100, 0, 101, 1}},
      {"lowered to the desktop", 1000, 1000, 5000, 5000, {1000, 1000, 180, 24}},
      {"x2 below x1: to the edge", 500, 600, 100, 200, {500, 600, 680, 424}},
      {"beyond the desktop: nothing", 2000, 0, nullopt, nullopt, {2000, 0, 0, 1024}},
      {"hit number range far off", -1000000000, -1000000000, 1000000000, 1000000000, {-100, 0, 1280, 1024}},
  };
  for (const Case& c : cases) {
    const SearchArea a = screenSearchArea(c.x1, c.y1, c.x2, c.y2, desktop);
    EXPECT_EQ(a.x, c.expected.x) << c.what;
    EXPECT_EQ(a.y, c.expected.y) << c.what;
    EXPECT_EQ(a.width, c.expected.width) << c.what;
    EXPECT_EQ(a.height, c.expected.height) << c.what;
  }
}

TEST(ImagesRules, WindowSearchArea) {
  struct Case {
    const char* what;
    Coordinate x1, y1, x2, y2;
    SearchArea expected;
  };
  const Case cases[] = {
      {"all missing: the whole window", nullopt, nullopt, nullopt, nullopt, {0, 0, 300, 200}},
      {"zeros: the whole window", 0, 0, 0, 0, {0, 0, 300, 200}},
      {"negative starts become 0", -5, -7, 9, 9, {0, 0, 10, 10}},
      {"x2 below x1: to the edge", 50, 60, 10, 10, {50, 60, 250, 140}},
      {"clipped to the window", 100, 100, 5000, 5000, {100, 100, 200, 100}},
      {"starting beyond it: nothing", 400, 0, 500, 10, {400, 0, 0, 11}},
  };
  for (const Case& c : cases) {
    const SearchArea a = windowSearchArea(c.x1, c.y1, c.x2, c.y2, 300, 200);
    EXPECT_EQ(a.x, c.expected.x) << c.what;
    EXPECT_EQ(a.y, c.expected.y) << c.what;
    EXPECT_EQ(a.width, c.expected.width) << c.what;
    EXPECT_EQ(a.height, c.expected.height) << c.what;
  }
}

TEST(ImagesRules, ColourKinds) {
  const uint32_t pixel = 0x010203;  // RGB(1, 2, 3) as a 32-bit DIB holds it
  struct Case {
    int64_t kind;
    int64_t value;
  };
  const Case cases[] = {{0, 197121}, {kColourRgb, 66051}, {kColourRed, 1}, {kColourGreen, 2}, {kColourBlue, 3}, {99, 197121}};
  for (const Case& c : cases) EXPECT_EQ(peekColourValue(pixel, c.kind), c.value) << c.kind;
}

TEST(ImagesRules, SaveFormatsAndNames) {
  struct Format {
    int64_t depth;
    bool jpeg;
    int quality, bits;
  };
  const Format formats[] = {{-32, false, 0, 32}, {-24, false, 0, 24}, {-16, false, 0, 16}, {-8, false, 0, 8},
                            {-4, false, 0, 4},   {-1, false, 0, 1},   {0, false, 0, 24},   {-2, false, 0, 24},
                            {-1000000000, false, 0, 24}, {1, true, 1, 24}, {80, true, 80, 24}, {100, true, 100, 24},
                            {101, false, 0, 24}, {1000000000, false, 0, 24}};
  for (const Format& f : formats) {
    const SaveFormat got = saveFormatOf(f.depth);
    EXPECT_EQ(got.jpeg, f.jpeg) << f.depth;
    if (f.jpeg) EXPECT_EQ(got.quality, f.quality) << f.depth;
    else EXPECT_EQ(got.bits, f.bits) << f.depth;
  }
  struct Name {
    const char16_t* given;
    bool jpeg;
    const char16_t* saved;
  };
  const Name names[] = {
      {u"shot", false, u"shot.bmp"},        {u"shot", true, u"shot.jpg"},
      {u"shot.BMP", false, u"shot.BMP"},    {u"shot.bmp", true, u"shot.bmp.jpg"},
      {u"shot.jpeg", true, u"shot.jpeg"},   {u"shot.JPE", true, u"shot.JPE"},
      {u"shot.", false, u"shot.bmp"},       {u"shot.png", false, u"shot.png.bmp"},
      {u"dir.v1\\shot", false, u"dir.v1\\shot.bmp"},
  };
  for (const Name& n : names) EXPECT_EQ(savedFileName(n.given, n.jpeg), n.saved) << narrow(n.given);
  EXPECT_EQ(templateFileName(u"a\\pic.png"), u"a\\pic.BMP");
  EXPECT_EQ(templateFileName(u"a.d\\pic"), u"a.d\\pic.BMP");
}

TEST(ImagesRules, TemplateCacheReadsAChangedFileAgain) {
  TemplateCache cache;
  int loads = 0;
  auto loader = [&](uint32_t colour) {
    return [&, colour](Picture& p) {
      ++loads;
      p.width = p.height = 1;
      p.pixels = {colour};
      return BmpProblem::None;
    };
  };
  BmpProblem problem;
  vorn::platform::FileStamp stamp{true, 100, 54};
  EXPECT_EQ(cache.get(u"A.BMP", stamp, loader(1), problem)->pixels[0], 1u);
  EXPECT_EQ(cache.get(u"A.BMP", stamp, loader(2), problem)->pixels[0], 1u) << "kept";
  EXPECT_EQ(loads, 1);
  vorn::platform::FileStamp rewritten{true, 101, 54};
  EXPECT_EQ(cache.get(u"A.BMP", rewritten, loader(3), problem)->pixels[0], 3u) << "a new write time";
  vorn::platform::FileStamp grown{true, 101, 58};
  EXPECT_EQ(cache.get(u"A.BMP", grown, loader(4), problem)->pixels[0], 4u) << "a new size";
  EXPECT_EQ(loads, 3);
  auto failing = [&](Picture&) { ++loads; return BmpProblem::Truncated; };
  EXPECT_EQ(cache.get(u"B.BMP", stamp, failing, problem), nullptr);
  EXPECT_EQ(problem, BmpProblem::Truncated);
  EXPECT_EQ(cache.get(u"B.BMP", stamp, failing, problem), nullptr) << "a failure is not kept";
  EXPECT_EQ(loads, 5);
  cache.clear();
  EXPECT_EQ(cache.get(u"A.BMP", grown, loader(5), problem)->pixels[0], 5u) << "cleared at a run's end";
}

TEST(ImagesRules, MessagesInBothLanguages) {
  for (int id = 0; id <= static_cast<int>(ImageMessage::SaveCaptureFailed); ++id) {
    for (bool japanese : {false, true}) {
      const Text m = imageMessageIn(static_cast<ImageMessage>(id), japanese, u"X.BMP", u"WHY");
      EXPECT_FALSE(m.empty()) << id;
      EXPECT_EQ(m.find(u"%"), Text::npos) << id;
    }
  }
  EXPECT_EQ(imageMessageIn(ImageMessage::BadMask, false), u"CHKIMG: Value of the 8 argument is wrong");
  EXPECT_EQ(imageMessageIn(ImageMessage::TooManyHits, true, u"4096"), u"CHKIMG: HIT数が最大値(4096)を超えました");
  EXPECT_EQ(imageMessageIn(ImageMessage::NotFound, false, u"C:\\T.BMP"), u"Not found: C:\\T.BMP");
  EXPECT_EQ(imageMessageIn(ImageMessage::SaveFailed, false, u"a.bmp"), u"SAVEIMG: File couldn't be saved. a.bmp");
  const std::pair<BmpProblem, ImageMessage> problems[] = {
      {BmpProblem::Truncated, ImageMessage::Truncated},     {BmpProblem::NotBmp, ImageMessage::NotBmpSignature},
      {BmpProblem::BadHeader, ImageMessage::BadHeader},     {BmpProblem::TooLarge, ImageMessage::TooLarge},
      {BmpProblem::Unsupported, ImageMessage::Compressed},
  };
  for (auto [problem, message] : problems) EXPECT_EQ(bmpProblemMessage(problem), message);
}

}  // namespace
