// The window search over real windows of this process: titles are read
// without waiting on the window's thread, a shown partial title beats a
// hidden exact one, full-width titles answer ordinary letters, and the
// child search finds a control.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <thread>
#include "builtins/run_services.h"
#include "builtins/windows/window_search.h"
#include "builtins/windows/window_system.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::windows {
namespace {

using platform::win32::UniqueHandle;
using platform::win32::UniqueWindow;

const RunServices kNoServices;

HWND makeWindow(const wchar_t* title, bool shown, HWND parent = nullptr, const wchar_t* cls = L"STATIC") {
  const DWORD style = (parent ? WS_CHILD : WS_OVERLAPPEDWINDOW) | (shown ? WS_VISIBLE : 0);
  return CreateWindowExW(0, cls, title, style, 10, 10, 200, 100, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

uintptr_t lookFor(const char16_t* title, const char16_t* cls = u"", std::optional<TextView> child = std::nullopt) {
  return searchWindow(title, cls, child, kNoServices, [] { return false; });
}

uintptr_t handle(HWND window) { return reinterpret_cast<uintptr_t>(window); }

TEST(WindowSearchWin32, ShownPartialBeatsHiddenExact) {
  UniqueWindow hidden(makeWindow(L"vorn search probe", false));
  UniqueWindow shown(makeWindow(L"The vorn search probe window", true));
  ASSERT_TRUE(hidden && shown);
  EXPECT_EQ(lookFor(u"VORN SEARCH PROBE"), handle(shown.get()));
  EXPECT_EQ(lookFor(u"vorn search probe", u"st"), handle(shown.get()));
  EXPECT_EQ(lookFor(u"vorn search probe", u"BUTTON"), 0u);
}

TEST(WindowSearchWin32, FullWidthTitleByOrdinaryLetters) {
  UniqueWindow wide(makeWindow(L"\xFF36\xFF2F\xFF32\xFF2E\x3000\xFF37\xFF29\xFF24\xFF25", true));  // ＶＯＲＮ　ＷＩＤＥ
  ASSERT_TRUE(wide);
  EXPECT_EQ(lookFor(u"vorn wide"), handle(wide.get()));
}

TEST(WindowSearchWin32, ChildByTitle) {
  UniqueWindow frame(makeWindow(L"vorn child probe", true));
  ASSERT_TRUE(frame);
  HWND button = makeWindow(L"Press here", true, frame.get(), L"BUTTON");
  ASSERT_TRUE(button);
  EXPECT_EQ(lookFor(u"vorn child probe", u"", TextView(u"PRESS")), handle(button));
  EXPECT_EQ(lookFor(u"vorn child probe", u"", TextView(u"nothing like it")), 0u);
}

// A window whose thread is busy must not hold the search up: a script
// thread searches while the main thread runs the script's own work.
TEST(WindowSearchWin32, BusyWindowThreadDoesNotStallTheSearch) {
  UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::atomic<HWND> made{nullptr};
  std::thread owner([&] {
    HWND window = makeWindow(L"vorn busy probe", true);
    made = window;
    WaitForSingleObject(release.get(), 20000);  // reads no messages meanwhile
    DestroyWindow(window);
  });
  while (!made) Sleep(1);
  const DWORD start = GetTickCount();
  const uintptr_t found = lookFor(u"vorn busy probe");
  const DWORD took = GetTickCount() - start;
  SetEvent(release.get());
  owner.join();
  EXPECT_EQ(found, handle(made.load()));
  EXPECT_LT(took, 5000u);  // a message to the busy thread would wait the full 20 s
}

TEST(WindowSearchWin32, StatusOfOwnWindow) {
  UniqueWindow window(makeWindow(L"  vorn status probe  ", true));
  ASSERT_TRUE(window);
  EXPECT_EQ(statusItem(handle(window.get()), 9).textPayload(), u"vorn status probe");  // trimmed
  EXPECT_EQ(statusItem(handle(window.get()), 14).textPayload(), u"Static");
  EXPECT_EQ(statusItem(handle(window.get()), 18).integerPayload(), int64_t(GetCurrentProcessId()));
  EXPECT_EQ(statusItem(0, 18).integerPayload(), 0);
  EXPECT_FALSE(statusItem(0, 21).integerPayload());
  EXPECT_EQ(statusItem(handle(window.get()), 15).integerPayload(), 0);  // answers: not busy
}

}  // namespace
}  // namespace vorn::builtins::windows
