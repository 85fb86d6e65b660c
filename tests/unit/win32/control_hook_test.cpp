// Control hooks: the hook sees a control's messages first, ends those it
// handles, passes the rest to the control, and goes with the control.
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "platform/win32/control_hook.h"

namespace vorn::platform::win32 {
namespace {

struct Seen {
  std::vector<UINT> messages;
};

bool recordAndSwallowGetTextLength(void* owner, HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
  static_cast<Seen*>(owner)->messages.push_back(message);
  if (message != WM_GETTEXTLENGTH) return false;
  result = 4321;
  return true;
}

bool neverHandles(void*, HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }

TEST(ControlHook, SeesFirstEndsWhatItHandlesAndPassesTheRest) {
  HWND edit = CreateWindowExW(0, L"EDIT", L"abc", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(edit);
  Seen seen;
  ASSERT_TRUE(hookControl(edit, recordAndSwallowGetTextLength, &seen));
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 4321);
  wchar_t text[8] = {};
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(text)), 3);
  EXPECT_STREQ(text, L"abc");
  // One hook per control.
  EXPECT_FALSE(hookControl(edit, neverHandles, nullptr));
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 4321);
  DestroyWindow(edit);
  ASSERT_GE(seen.messages.size(), 3u);
  EXPECT_EQ(seen.messages.back(), UINT(WM_NCDESTROY));
}

}  // namespace
}  // namespace vorn::platform::win32
