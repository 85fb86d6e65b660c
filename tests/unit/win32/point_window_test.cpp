// The top-level window at a point, over real windows: a point on a nested
// control gives the window that frames it.
#include <gtest/gtest.h>
#include <windows.h>
#include "builtins/windows/point_window.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::windows {
namespace {

using platform::win32::UniqueWindow;

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Static controls let WindowFromPoint look through them: the frame and
// panel are plain windows.
const wchar_t* plainClass() {
  static const wchar_t* name = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VornPointWindowTest";
    RegisterClassW(&windowClass);
    return L"VornPointWindowTest";
  }();
  return name;
}

TEST(PointWindowOnScreen, ControlGivesItsFrame) {
  HINSTANCE module = GetModuleHandleW(nullptr);
  UniqueWindow frame(CreateWindowExW(WS_EX_TOPMOST, plainClass(), L"point frame", WS_POPUP | WS_VISIBLE, 200, 150, 300,
                                     200, nullptr, nullptr, module, nullptr));
  ASSERT_TRUE(frame);
  HWND panel = CreateWindowExW(0, plainClass(), L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, frame.get(), nullptr,
                               module, nullptr);
  HWND button = CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | WS_VISIBLE, 20, 20, 80, 40, panel, nullptr, module,
                                nullptr);
  ASSERT_TRUE(panel && button);
  pump();
  const auto top = reinterpret_cast<uintptr_t>(frame.get());
  EXPECT_EQ(topLevelWindowAt(200 + 10 + 20 + 40, 150 + 10 + 20 + 20), top) << "on the button";
  EXPECT_EQ(topLevelWindowAt(200 + 250, 150 + 180), top) << "on the frame itself";
  // Asked again within the second, from the cached list.
  EXPECT_EQ(topLevelWindowAt(200 + 15, 150 + 15), top) << "on the panel";
}

}  // namespace
}  // namespace vorn::builtins::windows
