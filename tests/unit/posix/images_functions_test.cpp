// CHKIMG, PEEKCOLOR and SAVEIMG whole, over the host's stand-in screen and
// clipboard: the hit slot and result arrays, hit numbers, the template's
// sources and what each bad one reports.
#include <gtest/gtest.h>
#include <string>
#include "builtins/images/bmp_format.h"
#include "builtins/images/posix/stand_in_screen.h"
#include "builtins/images/template_cache.h"
#include "builtins/windows/automation_context.h"
#include "files_test_support.h"  // the host build only: the stand-in screen

namespace vorn::testing {
namespace {

using builtins::images::Picture;
using builtins::images::standInScreen;

// A screen of 200 x 100 (the rest of the desktop black) holding two 3 x 2
// marks side by side at (20, 10) and (23, 10), one more at (50, 60), and
// RGB(1, 2, 3) at (5, 5).
Picture screenPicture() {
  Picture p;
  p.width = 200;
  p.height = 100;
  p.pixels.assign(200 * 100, 0xFFFFFF);
  for (int x0 : {20, 23})
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) p.pixels[(10 + y) * 200 + x0 + x] = 0x100000u * (x + 1) + 0x10u * (y + 1);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) p.pixels[(60 + y) * 200 + 50 + x] = 0x100000u * (x + 1) + 0x10u * (y + 1);
  p.pixels[5 * 200 + 5] = 0x010203;
  return p;
}

std::string markBmp() {
  uint32_t mark[6];
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) mark[y * 3 + x] = 0x100000u * (x + 1) + 0x10u * (y + 1);
  return builtins::images::writeBmpFile({mark, 3, 2, 3}, 24);
}

class ImageFunctionsTest : public FileFunctionsTest {
 protected:
  void SetUp() override {
    FileFunctionsTest::SetUp();
    builtins::windows::resetAutomationContexts();  // no mouse origin left by an earlier test
    standInScreen().screen = screenPicture();
    standInScreen().clipboard.clear();
    builtins::images::templateCache().clear();
    stopOnReport = false;
    scratch.write(u"mark.bmp", markBmp());
  }
  void TearDown() override {
    builtins::windows::resetAutomationContexts();  // no mouse origin outlives a test
    standInScreen() = {};
    FileFunctionsTest::TearDown();
  }
  std::string chkimg(const std::string& file, const std::string& rest) {
    return text(run("CHKIMG(" + (file.empty() ? std::string("\"\"") : q(file)) + rest + ")"));
  }
  std::string position() { return std::to_string(frame.families.imageX) + "," + std::to_string(frame.families.imageY); }
};

TEST_F(ImageFunctionsTest, HitNumbersSetTheSlotAndArrays) {
  struct Case {
    const char* hitNumber;
    const char* result;
    const char* position;
  };
  const Case cases[] = {
      {"", "True", "20,10"},          {"0", "True", "20,10"},           {"1", "True", "20,10"},
      {"2", "True", "23,10"},         {"3", "True", "50,60"},           {"4", "False", "50,60"},
      {"1000000000", "False", "50,60"}, {"-1", "3", "50,60"},           {"-1000000000", "3", "50,60"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chkimg("mark.bmp", std::string(", 0, , , , , ") + c.hitNumber), c.result) << c.hitNumber;
    EXPECT_EQ(position(), c.position) << c.hitNumber;
  }
  EXPECT_TRUE(reports.empty()) << lastReport();
  EXPECT_EQ(text(eval("ALL_IMG_X[0]")) + " " + text(eval("ALL_IMG_X[1]")) + " " + text(eval("ALL_IMG_X[2]")), "20 23 50");
  EXPECT_EQ(text(eval("ALL_IMG_Y[0]")) + " " + text(eval("ALL_IMG_Y[2]")), "10 60");
  // A search that finds nothing resets the slot and empties the arrays.
  EXPECT_EQ(chkimg("mark.bmp", ", 0, 100, 0, , , -1"), "0");
  EXPECT_EQ(position(), "-999999,-999999");
  EXPECT_EQ(text(run("LENGTH(ALL_IMG_X)")), "0");
}

TEST_F(ImageFunctionsTest, TheHitCap) {
  // White is everywhere on the 200 x 100 picture: far more than 4096 hits.
  uint32_t white = 0xFFFFFF;
  scratch.write(u"white.bmp", builtins::images::writeBmpFile({&white, 1, 1, 1}, 24));
  struct Case {
    const char* hitNumber;
    const char* result;
    bool message;
  };
  const Case cases[] = {{"-1", "4096", true}, {"4096", "True", false}, {"4097", "False", true}, {"-1000000000", "4096", true}};
  for (const Case& c : cases) {
    reports.clear();
    EXPECT_EQ(chkimg("white.bmp", std::string(", 0, 0, 0, 199, 99, ") + c.hitNumber), c.result) << c.hitNumber;
    EXPECT_EQ(reports.size(), c.message ? 1u : 0u) << c.hitNumber;
    if (c.message) {
      EXPECT_EQ(lastReport(), "CHKIMG: Number of Hit exceeded maximum value: 4096");
    }
  }
  // The last hit recorded: the 4096th white pixel in row-scan order.
  const Picture screen = screenPicture();
  int whites = 0, at = 0;
  while (whites < 4096) whites += screen.pixels[at++] == 0xFFFFFF;
  EXPECT_EQ(position(), std::to_string((at - 1) % 200) + "," + std::to_string((at - 1) / 200));
}

TEST_F(ImageFunctionsTest, AreasAndLargeTemplates) {
  EXPECT_EQ(chkimg("mark.bmp", ", 0, 21, 0, 199, 99"), "True");
  EXPECT_EQ(position(), "23,10") << "the first copy starts left of the area";
  EXPECT_EQ(chkimg("mark.bmp", ", 0, 0, 0, 24, 11"), "True");
  EXPECT_EQ(position(), "20,10") << "x2 and y2 are inside the area";
  EXPECT_EQ(chkimg("mark.bmp", ", 0, 0, 0, 21, 11"), "False") << "a copy cut off by x2";
  // A template larger than the screen: FALSE, no message.
  std::vector<uint32_t> big(1400 * 2, 0xFFFFFF);
  scratch.write(u"big.bmp", builtins::images::writeBmpFile({big.data(), 1400, 2, 1400}, 24));
  EXPECT_EQ(chkimg("big.bmp", ""), "False");
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ImageFunctionsTest, BadTemplatesAndMasks) {
  struct Case {
    const char* what;
    std::string call;
    std::string report;  // its start
  };
  scratch.write(u"text.bmp", "just some words\r\n");
  scratch.write(u"cut.bmp", markBmp().substr(0, 60));
  std::string wide = markBmp();
  wide[18] = '\xA0', wide[19] = '\x86', wide[20] = '\x01';  // 100,000 pixels wide
  scratch.write(u"wide.bmp", wide);
  std::filesystem::create_directories(scratch.native(u"folder.bmp"));
  const Case cases[] = {
      {"mask 16777215", "CHKIMG(" + q("mark.bmp") + ", 0, , , , , 1, 16777215)", "CHKIMG: Value of the 8 argument is wrong"},
      {"mask above", "CHKIMG(" + q("mark.bmp") + ", 0, , , , , 1, 1000000000)", "CHKIMG: Value of the 8 argument is wrong"},
      {"a missing file", "CHKIMG(" + q("none.bmp") + ")", "Not found: "},
      {"a text file", "CHKIMG(" + q("text.bmp") + ")", "It is the BMP file incorrect: "},
      {"a cut file", "CHKIMG(" + q("cut.bmp") + ")", "It is the BMP file incorrect: "},
      {"100,000 pixels wide", "CHKIMG(" + q("wide.bmp") + ")", "It is the BMP file incorrect: "},
      {"a folder", "CHKIMG(" + q("folder") + ")", "It is the BMP file incorrect: "},
      {"an empty clipboard", "CHKIMG(\"\")", "CHKIMG: It is not BMP"},
  };
  for (const Case& c : cases) {
    reports.clear();
    const std::string result = text(run(c.call));
    // A script error gives no result; a warning leaves FALSE.
    if (!c.report.starts_with("CHKIMG: Value") && !c.report.starts_with("It is")) {
      EXPECT_EQ(result, "False") << c.what;
    }
    ASSERT_EQ(reports.size(), 1u) << c.what;
    EXPECT_EQ(reports[0].substr(0, c.report.size()), c.report) << c.what << ": " << reports[0];
  }
  // A mouse-origin window that is gone: the capture fails, PEEKCOLOR gives -1.
  reports.clear();
  run("MOUSEORG(5)");
  EXPECT_EQ(chkimg("mark.bmp", ""), "False");
  EXPECT_EQ(lastReport(), "CHKIMG: Image acquisition, or failure of resource reservation");
  EXPECT_EQ(text(run("PEEKCOLOR(5, 5)")), "-1");
  run("MOUSEORG(0)");
  EXPECT_EQ(text(run("PEEKCOLOR(5, 5)")), "197121");
  // The mask just below is a mask.
  reports.clear();
  EXPECT_EQ(chkimg("mark.bmp", ", 0, , , , , 1, 16777214"), "True");
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ImageFunctionsTest, RewrittenTemplateAndClipboard) {
  EXPECT_EQ(chkimg("mark.bmp", ""), "True");
  uint32_t one = 0x010203;
  scratch.write(u"mark.bmp", builtins::images::writeBmpFile({&one, 1, 1, 1}, 24));
  EXPECT_EQ(chkimg("mark.bmp", ", 0, , , , , -1"), "1");
  EXPECT_EQ(position(), "5,5") << "the new picture";
  // The clipboard's bitmap as the template.
  uint32_t mark[6];
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) mark[y * 3 + x] = 0x100000u * (x + 1) + 0x10u * (y + 1);
  standInScreen().clipboard = builtins::images::writePackedDib({mark, 3, 2, 3}, 32);
  EXPECT_EQ(chkimg("", ", 0, , , , , -1"), "3");
  EXPECT_TRUE(reports.empty()) << lastReport();
}

TEST_F(ImageFunctionsTest, PeekColour) {
  struct Case {
    const char* call;
    const char* value;
  };
  const Case cases[] = {
      {"PEEKCOLOR(5, 5)", "197121"},          {"PEEKCOLOR(5, 5, COL_RGB)", "66051"},
      {"PEEKCOLOR(5, 5, COL_R)", "1"},        {"PEEKCOLOR(5, 5, COL_B)", "3"},
      {"PEEKCOLOR(-1, 5)", "-1"},             {"PEEKCOLOR(5, 1024)", "-1"},
      {"PEEKCOLOR(0, 0, 0, 1)", "-1"},  // nothing on the clipboard
  };
  for (const Case& c : cases) EXPECT_EQ(text(run(c.call)), c.value) << c.call;
  uint32_t pixels[2] = {0x112233, 0x445566};
  standInScreen().clipboard = builtins::images::writePackedDib({pixels, 2, 1, 2}, 24);
  EXPECT_EQ(text(run("PEEKCOLOR(1, 0, COL_RGB, 1)")), std::to_string(0x445566));
  EXPECT_EQ(text(run("PEEKCOLOR(2, 0, COL_RGB, 1)")), "-1") << "outside the clipboard's picture";
}

TEST_F(ImageFunctionsTest, SaveImageNamesAndDepths) {
  run("SAVEIMG(" + q("shot") + ", 0, 20, 10, 6, 2)");
  EXPECT_TRUE(reports.empty()) << lastReport();
  EXPECT_TRUE(std::filesystem::exists(scratch.native(u"shot.bmp")));
  // What was saved is found where it was taken.
  EXPECT_EQ(chkimg("shot.bmp", ", 0, , , , , -1"), "1");
  EXPECT_EQ(position(), "20,10");
  run("SAVEIMG(" + q("grey") + ", 0, 0, 0, 8, 8, 0, -1)");
  std::string bytes;
  ASSERT_TRUE(std::filesystem::exists(scratch.native(u"grey.bmp")));
  Picture back;
  Bytes file;
  ASSERT_FALSE(platform::readFileBytes(scratch.file(u"grey.bmp"), file));
  ASSERT_EQ(builtins::images::readBmpFile({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, back),
            builtins::images::BmpProblem::None);
  EXPECT_EQ(static_cast<uint8_t>(file[28]), 1) << "1 bit per pixel";
  EXPECT_EQ(back.at(0, 0), 0xFFFFFFu);
  // An empty name puts the picture on the clipboard.
  run("SAVEIMG(\"\", 0, 5, 5, 1, 1)");
  EXPECT_EQ(text(run("PEEKCOLOR(0, 0, COL_RGB, 1)")), "66051");
}

}  // namespace
}  // namespace vorn::testing
