// The remote block across processes: the test target's tab, tree,
// list-view, toolbar and status-bar items read from its own memory, and the
// block gone from that process afterwards.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "builtins/controls/win32/remote_block.h"
#include "platform/win32/unique_handle.h"

namespace vorn::builtins::controls {
namespace {

using platform::win32::UniqueHandle;

// Returns the given file name prefixed with the folder of the running test executable. The
// separator is kept because of the "+ 1"; if the path has no backslash, npos + 1 wraps to 0 and
// only the bare name comes back.
std::wstring besideTests(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

class TargetControls : public ::testing::Test {
 protected:
  // Starts the target program with its log in the temp folder and the "open controls" argument,
  // then waits for its controls window. Any failed assertion here stops the test before its body
  // runs.
  void SetUp() override {
    const std::wstring program = besideTests(L"vorn_target.exe");
    ASSERT_NE(GetFileAttributesW(program.c_str()), INVALID_FILE_ATTRIBUTES) << "build vorn_target first";
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    log_ = std::wstring(temp) + L"vorn-remote-block-target.log";
    // Both paths are quoted so a space in either does not split the command line.
    std::wstring line = L"\"" + program + L"\" --log \"" + log_ + L"\" \"open controls\"";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command-line buffer, so it gets the string's mutable data
    // rather than a literal.
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &info));
    process_.reset(info.hProcess);
    // Only the process handle is kept, owned by UniqueHandle; the thread handle is closed at once.
    CloseHandle(info.hThread);
    WaitForInputIdle(process_.get(), 10000);
    // Polls up to 200 times at 50 ms, about 10 seconds, for the window by class and title.
    for (int i = 0; i < 200 && !window_; ++i) {
      window_ = FindWindowW(L"VornTargetControls", L"Vorn target controls");
      if (!window_) Sleep(50);
    }
    ASSERT_TRUE(window_);
  }
  // Ends the target even when a test has already done so, and waits up to 5 seconds for it to exit
  // before deleting the log.
  void TearDown() override {
    if (process_) {
      TerminateProcess(process_.get(), 0);
      WaitForSingleObject(process_.get(), 5000);
    }
    DeleteFileW(log_.c_str());
  }
  // Looks up a control by its dialog ID among the children of the target's window.
  HWND control(int id) { return GetDlgItem(window_, id); }

  UniqueHandle process_;
  HWND window_ = nullptr;
  std::wstring log_;
};

// Asks the tree for a related item (root, child, next) through TVM_GETNEXTITEM and returns the
// item handle as a 64-bit number, the form treeItem and treeItemRect take.
uint64_t treeHandle(HWND tree, UINT which, uint64_t from) {
  return static_cast<uint64_t>(static_cast<uintptr_t>(
      SendMessageW(tree, TVM_GETNEXTITEM, which, static_cast<LPARAM>(static_cast<uintptr_t>(from)))));
}

TEST_F(TargetControls, ItemsOfAnotherProcess) {
  // IDs 120 to 124 are the target's tab, tree, list-view, toolbar and status bar.
  HWND tab = control(120), tree = control(121), list = control(122), toolbar = control(123), status = control(124);
  ASSERT_TRUE(tab && tree && list && toolbar && status);
  // The block's address is kept so that, once the block's scope ends, the test can check the
  // memory was released in the target.
  uintptr_t address = 0;
  {
    RemoteBlock block;
    ASSERT_TRUE(block.open(tab));
    address = block.address();
    EXPECT_EQ(tabText(block, tab, 0), Text(u"First"));
    EXPECT_EQ(tabText(block, tab, 2), Text(u"Third"));
    // Index 3 is past the last tab, so no text comes back.
    EXPECT_EQ(tabText(block, tab, 3), std::nullopt);

    const uint64_t root = treeHandle(tree, TVGN_ROOT, 0);
    const uint64_t first = treeHandle(tree, TVGN_CHILD, root);
    const uint64_t second = treeHandle(tree, TVGN_NEXT, first);
    std::optional<TreeItemFacts> facts = treeItem(block, tree, root);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->text, u"Root");
    EXPECT_TRUE(facts->state & TVIS_EXPANDED);
    facts = treeItem(block, tree, second);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->text, u"Child 2");
    // State image 1 is the unchecked check box.
    EXPECT_EQ(facts->state & TVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));  // check box, unchecked
    RECT rect{};
    EXPECT_TRUE(treeItemRect(block, tree, first, true, rect));

    EXPECT_EQ(listViewText(block, list, 0, 0), Text(u"alpha"));
    EXPECT_EQ(listViewText(block, list, 2, 1), Text(u"3"));
    // The new state is read back with a plain LVM_GETITEMSTATE, which returns it directly and
    // needs no remote memory.
    ASSERT_TRUE(setListViewState(block, list, 1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED), LVIS_SELECTED);
    POINT point{};
    EXPECT_TRUE(listViewPosition(block, list, 1, point));

    std::optional<ToolbarButtonFacts> button = toolbarButton(block, toolbar, 2);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->command, 302);
    EXPECT_TRUE(button->style & BTNS_CHECK);
    EXPECT_EQ(toolbarText(block, toolbar, 301), Text(u"Open"));
    EXPECT_TRUE(toolbarItemRect(block, toolbar, 0, rect));

    EXPECT_EQ(statusText(block, status, 0), Text(u"Ready"));
    EXPECT_EQ(statusText(block, status, 1), Text(u"vorn target"));
  }
  // The block's destructor has run by now, so the region at the saved address must be free in the
  // target.
  MEMORY_BASIC_INFORMATION info{};
  ASSERT_TRUE(VirtualQueryEx(process_.get(), reinterpret_cast<const void*>(address), &info, sizeof info));
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

// Opens a block and then kills the target. Later reads must come back empty rather than fail in
// this process.
TEST_F(TargetControls, ATargetThatEndsMidwayLeavesNothingBroken) {
  HWND list = control(122);
  RemoteBlock block;
  ASSERT_TRUE(block.open(list));
  TerminateProcess(process_.get(), 0);
  WaitForSingleObject(process_.get(), 5000);
  EXPECT_EQ(listViewText(block, list, 0, 0), std::nullopt);
  // The status-bar read is aimed at the dead list-view handle; it too yields no text.
  EXPECT_EQ(statusText(block, list, 0), std::nullopt);
}

}  // namespace
}  // namespace vorn::builtins::controls
