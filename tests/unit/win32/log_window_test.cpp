// The log window's memo: what a reader gets through WM_GETTEXT right after
// PRINT, the memo rebuild at the limit plus a tenth, LOGPRINT and placement.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "platform/clock.h"
#include "scratch_folder.h"
#include "ui/win32/log_window.h"

namespace vorn::ui::win32 {
namespace {

using test::ScratchFolder;

Text num(int i) { return fromUtf8(std::to_string(i)); }

std::wstring textOf(HWND hwnd) {
  LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(size_t(length) + 1, L'\0');
  LRESULT n = SendMessageW(hwnd, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
  text.resize(size_t(n));
  return text;
}

size_t lineCount(const std::wstring& text) {
  size_t n = 0;
  for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2)) ++n;
  return n;
}

class LogWindowTest : public ::testing::Test {
 protected:
  LogWindowTest()
      : log_({folder_.path(), u"VORN.LOG", {}}, [] { return platform::LocalDateTime{2026, 1, 1, 0, 0, 0}; }),
        window_(log_) {}
  void SetUp() override {
    ASSERT_TRUE(window_.create());
    LogSettings settings;
    settings.lineLimit = limit_;
    log_.runStarting(settings);
    log_.optionLogFile(kLogOff);
  }
  void print(int from, int to) {
    for (int i = from; i <= to; ++i) log_.print(u"line " + num(i));
  }
  int limit_ = 2000;
  ScratchFolder folder_;
  RunLog log_;
  LogWindow window_;
};

// About 36,000 characters, more than an edit control keeps by default,
// whether applied line by line at pump steps or read before any.
TEST_F(LogWindowTest, ReaderSeesEveryLine) {
  window_.logPrint(false, nullptr, nullptr);  // a visible memo appends 30 times slower
  log_.optionLogLines(5000);
  for (int i = 1; i <= 3000; ++i) {
    print(i, i);
    if (i < 2000) platform::pumpMessages();
  }
  std::wstring text = textOf(window_.memo());
  EXPECT_EQ(lineCount(text), 3000u);
  EXPECT_EQ(text.substr(text.size() - 11), L"line 3000\r\n");
}

class LogWindowLimitTest : public LogWindowTest {
 protected:
  LogWindowLimitTest() { limit_ = 100; }
};

TEST_F(LogWindowLimitTest, MemoDropsToTheLimitAtThe111thLine) {
  print(1, 110);
  EXPECT_EQ(lineCount(textOf(window_.memo())), 110u);
  print(111, 111);
  std::wstring text = textOf(window_.memo());
  EXPECT_EQ(lineCount(text), 100u);
  EXPECT_EQ(text.substr(0, 9), L"line 12\r\n");
}

TEST_F(LogWindowTest, PrintShowsTheWindowUnlessLogprintHidIt) {
  EXPECT_FALSE(IsWindowVisible(window_.hwnd()));
  window_.logPrint(false, nullptr, nullptr);
  print(1, 2);
  EXPECT_FALSE(IsWindowVisible(window_.hwnd()));
  EXPECT_EQ(lineCount(textOf(window_.memo())), 2u);
  log_.runStarting({});
  print(1, 1);
  EXPECT_TRUE(IsWindowVisible(window_.hwnd()));
}

TEST_F(LogWindowTest, LogprintPlacesAndPrintsKeepThePlace) {
  POINT at{100, 120};
  SIZE size{300, 200};
  window_.logPrint(true, &at, &size);
  print(1, 3);
  RECT r;
  GetWindowRect(window_.hwnd(), &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
}

// A window put beyond the desktop comes back far enough to be grabbed, at
// the pump step after the print.
TEST_F(LogWindowTest, PrintBringsAStrayWindowBack) {
  RECT desk = virtualDesktop();
  POINT at{desk.right + 500, desk.bottom + 500};
  window_.logPrint(true, &at, nullptr);
  print(1, 1);
  platform::pumpMessages();
  RECT r;
  GetWindowRect(window_.hwnd(), &r);
  EXPECT_EQ(r.left, desk.right - 60);
  EXPECT_EQ(r.top, desk.bottom - 60);
}

TEST_F(LogWindowTest, FirstShowGoesBelowAMainWindowNearTheTop) {
  HWND main = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP, 40, 10, 200, 50, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(main);
  window_.setMainWindow(main);
  print(1, 1);
  RECT r;
  GetWindowRect(window_.hwnd(), &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 60);
  DestroyWindow(main);
}

}  // namespace
}  // namespace vorn::ui::win32
