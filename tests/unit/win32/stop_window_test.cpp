// The STOP window: the button stops once, on the press; closing it stops
// too; the stop hot key climbs by ten or ends a recording; pause captions;
// StopSize; the state across a run.
#include <gtest/gtest.h>
#include "language_guard.h"
#include <windows.h>
#include <string>
#include "ui/win32/stop_window.h"

namespace vorn::ui::win32 {
namespace {

// Reads at most 255 characters plus the terminator; the buffer starts zeroed, so a failed read
// compares as an empty caption.
std::wstring captionOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

// Each test builds a fresh RunControl and StopWindow; the stop action only counts its calls, so a
// test can tell a stop action apart from a mere change of the stop level.
class StopWindowTest : public ::testing::Test {
 protected:
  // control_ and stopActions_ are declared before window_, so both exist when window_ takes a
  // reference to control_ and a lambda that bumps stopActions_.
  StopWindowTest() : window_(control_, [this] { ++stopActions_; }) {}
  void SetUp() override { ASSERT_TRUE(window_.create(nullptr)); }
  RunControl control_;
  int stopActions_ = 0;
  StopWindow window_;
};

TEST_F(StopWindowTest, ButtonStopsOnce) {
  window_.showForRun(u"a.vrn", POINT{0, 0}, {});
  EXPECT_EQ(control_.state(), StopWindowState::Running);
  EXPECT_EQ(captionOf(window_.button()), L"STOP");
  SendMessageW(window_.button(), BM_CLICK, 0, 0);
  EXPECT_EQ(control_.stopLevel(), 1);
  EXPECT_EQ(stopActions_, 1);
  // The second click leaves both the level and the action count at 1, so a repeated press never
  // stops a second time.
  SendMessageW(window_.button(), BM_CLICK, 0, 0);
  EXPECT_EQ(control_.stopLevel(), 1);
  EXPECT_EQ(stopActions_, 1);
}

TEST_F(StopWindowTest, PressStopsBeforeTheRelease) {
  window_.showForRun(u"a.vrn", POINT{0, 0}, {});
  SendMessageW(window_.button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(control_.stopLevel(), 1);
  control_.setStopLevel(0);  // the run ended and another began, button still held
  // Trace: the press gives level 1; after the reset to 0 while the button is still held, a second
  // press without a release leaves 0; after the release, the next press gives 1 again.
  SendMessageW(window_.button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(control_.stopLevel(), 0);
  SendMessageW(window_.button(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageW(window_.button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(control_.stopLevel(), 1);
  SendMessageW(window_.button(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST_F(StopWindowTest, ClosingStopsAndKeepsTheWindow) {
  // No run was shown: closing still raises the level to 1, and the window outlives the close.
  SendMessageW(window_.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(control_.stopLevel(), 1);
  EXPECT_TRUE(IsWindow(window_.hwnd()));
}

TEST_F(StopWindowTest, HotKeyClimbsDuringARunAndEndsARecording) {
  window_.showForRun(u"a.vrn", POINT{0, 0}, {});
  // Each hot key during a run adds ten, 0 then 10 then 20; during a recording the same key runs
  // the stop action once and leaves the level at 0.
  SendMessageW(window_.hwnd(), WM_HOTKEY, kStopHotKeyId, 0);
  EXPECT_EQ(control_.stopLevel(), 10);
  SendMessageW(window_.hwnd(), WM_HOTKEY, kStopHotKeyId, 0);
  EXPECT_EQ(control_.stopLevel(), 20);
  window_.hideAfterRun();
  control_.setStopLevel(0);
  window_.showForRecording(POINT{0, 0});
  EXPECT_EQ(control_.state(), StopWindowState::Recording);
  SendMessageW(window_.hwnd(), WM_HOTKEY, kStopHotKeyId, 0);
  EXPECT_EQ(stopActions_, 1);
  EXPECT_EQ(control_.stopLevel(), 0);
}

TEST_F(StopWindowTest, PauseCaptions) {
  // English is fixed so the caption prefix is known; togglePause returns the caption it also sets
  // on the window.
  LanguageGuard english(Language::English);
  window_.showForRun(u"a.vrn", POINT{0, 0}, {});
  Text main = window_.togglePause(u"a.vrn");
  EXPECT_EQ(control_.state(), StopWindowState::Paused);
  EXPECT_EQ(main, u"Pause...a.vrn");
  EXPECT_EQ(captionOf(window_.hwnd()), L"Pause...a.vrn");
  main = window_.togglePause(u"a.vrn");
  EXPECT_EQ(control_.state(), StopWindowState::Running);
  EXPECT_EQ(captionOf(window_.hwnd()), L"a.vrn");
  window_.hideAfterRun();
  EXPECT_EQ(control_.state(), StopWindowState::Idle);
  window_.togglePause(u"a.vrn");  // no run: nothing
  EXPECT_EQ(control_.state(), StopWindowState::Idle);
}

TEST_F(StopWindowTest, HiddenDuringRunsWhenSetSo) {
  StopWindow::Settings settings;
  settings.hideDuringRuns = true;
  // With hideDuringRuns the window stays hidden while the state still reads Running; a later run
  // with default settings shows it with its top-left corner at the given point.
  window_.showForRun(u"a.vrn", POINT{30, 40}, settings);
  EXPECT_FALSE(IsWindowVisible(window_.hwnd()));
  EXPECT_EQ(control_.state(), StopWindowState::Running);
  window_.hideAfterRun();
  window_.showForRun(u"a.vrn", POINT{30, 40}, {});
  EXPECT_TRUE(IsWindowVisible(window_.hwnd()));
  RECT r;
  GetWindowRect(window_.hwnd(), &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
}

// Forced topmost, a request to leave the topmost band is turned back; after
// the run the window may leave it.
TEST_F(StopWindowTest, ForcedTopmostStaysOnTop) {
  auto topmost = [&] { return (GetWindowLongW(window_.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  StopWindow::Settings settings;
  settings.keepOnTop = true;
  window_.showForRun(u"a.vrn", POINT{0, 0}, settings);
  ASSERT_TRUE(window_.forcedTopmost());
  ASSERT_NE(GetForegroundWindow(), window_.hwnd());
  // The flags keep position, size and activation, so only the topmost band is asked to change;
  // while forced, the window stays topmost anyway, and after hideAfterRun the same request takes
  // effect.
  SetWindowPos(window_.hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(topmost());
  window_.hideAfterRun();
  EXPECT_FALSE(window_.forcedTopmost());
  SetWindowPos(window_.hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(topmost());
}

TEST(StopWindowSize, StopSizeSizesTheWindow) {
  RunControl control;
  StopWindow window(control, nullptr);
  WindowSize size{150, 60};
  // The size given to create is the outer window rectangle, 150 by 60; the button's client
  // rectangle reaches the right and bottom edges of the window's client area.
  ASSERT_TRUE(window.create(&size));
  RECT r, client, button;
  GetWindowRect(window.hwnd(), &r);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 60);
  GetClientRect(window.hwnd(), &client);
  GetClientRect(window.button(), &button);
  EXPECT_EQ(button.right, client.right);
  EXPECT_EQ(button.bottom, client.bottom);
}

}  // namespace
}  // namespace vorn::ui::win32
