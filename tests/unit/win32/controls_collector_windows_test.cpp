// The control collector on real windows: what it reads of each child
// (shown state under a hidden parent, enabled state, styles, base class,
// place) gives the lists the rules promise.
#include <gtest/gtest.h>
#include <windows.h>
#include "builtins/controls/control_collector.h"

namespace vorn::builtins::controls {
namespace {

class CollectorWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClass(L"VornCollectorParent");
    registerClass(L"Internet Explorer_Server");
    parent_ = CreateWindowExW(0, L"VornCollectorParent", L"", WS_POPUP | WS_HSCROLL | WS_VSCROLL, 100, 100, 300,
                              200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(parent_);
    shown_ = child(L"Button", WS_VISIBLE, 10, 50);
    disabled_ = child(L"Button", WS_VISIBLE | WS_DISABLED, 10, 10);
    child(L"Button", 0, 10, 30);  // never shown
    memo_ = child(L"Edit", WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 100, 10);
    browser_ = child(L"Internet Explorer_Server", WS_DISABLED, 0, 0);
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
  }

  static void registerClass(const wchar_t* name) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
  }
  HWND child(const wchar_t* cls, DWORD style, int x, int y) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | style, x, y, 60, 16, parent_, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
  }
  std::vector<uintptr_t> handles(uint32_t kinds, bool includeDisabled) {
    return collectControls(reinterpret_cast<uintptr_t>(parent_), kinds, includeDisabled).handles;
  }
  static uintptr_t h(HWND w) { return reinterpret_cast<uintptr_t>(w); }

  HWND parent_ = nullptr, shown_ = nullptr, disabled_ = nullptr, memo_ = nullptr, browser_ = nullptr;
};

TEST_F(CollectorWindows, HiddenParentShownChildrenDisabledAndBrowser) {
  EXPECT_EQ(handles(kButtons, false), std::vector<uintptr_t>{h(shown_)});
  EXPECT_EQ(handles(kButtons, true), (std::vector<uintptr_t>{h(disabled_), h(shown_)}));
  // The browser host is kept hidden and disabled; the never-shown button is not.
  EXPECT_EQ(handles(kEveryChild, false),
            (std::vector<uintptr_t>{h(browser_), h(disabled_), h(memo_), h(shown_)}));
  ShowWindow(parent_, SW_SHOWNA);
  EXPECT_EQ(handles(kButtons, false), std::vector<uintptr_t>{h(shown_)});
}

TEST_F(CollectorWindows, ClassesAndScrollBars) {
  const ControlList list = collectControls(reinterpret_cast<uintptr_t>(parent_), kSliders | kEdits, false);
  EXPECT_EQ(list.handles, (std::vector<uintptr_t>{h(memo_), h(memo_), h(parent_), h(parent_)}));
  EXPECT_EQ(list.classes, (std::vector<Text>{u"EDIT", u"WS_VSCROLL", u"WS_VSCROLL", u"WS_HSCROLL"}));
  EXPECT_EQ(collectControl(reinterpret_cast<uintptr_t>(parent_), kEveryChild, false, 1), h(browser_));
  EXPECT_EQ(collectControl(reinterpret_cast<uintptr_t>(parent_), kEveryChild, false, 5), 0u);
  EXPECT_TRUE(collectControls(h(nullptr), kEveryChild, true).handles.empty());
}

}  // namespace
}  // namespace vorn::builtins::controls
