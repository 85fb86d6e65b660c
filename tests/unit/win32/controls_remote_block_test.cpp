// The remote block and the control input on real controls. The controls are
// made in this process (the block opens it like any other: OpenProcess,
// VirtualAllocEx, ReadProcessMemory), which keeps the test free of a second
// program; the e2e cases cover other processes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "builtins/controls/control_input.h"
#include "builtins/controls/win32/remote_block.h"

namespace vorn::builtins::controls {
namespace {

// What the recorder window and the parent were sent.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Seen& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
};
std::vector<Seen> recorded;
struct NotifySeen {
  HWND from;
  UINT_PTR id;
  UINT code;
};
std::vector<NotifySeen> notified;

LRESULT CALLBACK recorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
    if (message != WM_MOUSEMOVE) recorded.push_back({message, wParam, lParam});
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    notified.push_back({header->hwndFrom, header->idFrom, header->code});
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::wstring repeated(wchar_t c, size_t n) { return std::wstring(n, c); }
Text text(const std::wstring& w) { return Text(w.begin(), w.end()); }

class RemoteControls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The unit tests do not link the common controls: load them here.
    HMODULE common = LoadLibraryW(L"comctl32.dll");
    ASSERT_TRUE(common);
    using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto init = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(common, "InitCommonControlsEx")));
    ASSERT_TRUE(init);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_TREEVIEW_CLASSES |
                                                        ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    ASSERT_TRUE(init(&controls));
    WNDCLASSW wc = {};
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = L"VornRemoteParent";
    RegisterClassW(&wc);
    wc.lpfnWndProc = recorderProc;
    wc.lpszClassName = L"VornRemoteRecorder";
    RegisterClassW(&wc);
  }
  void SetUp() override {
    recorded.clear();
    notified.clear();
    parent_ = CreateWindowExW(0, L"VornRemoteParent", L"Remote block", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                              700, 500, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(parent_);
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    pump();
  }
  HWND child(const wchar_t* cls, DWORD style, int x, int y, int w, int h, int id, const wchar_t* title = L"") {
    return CreateWindowExW(0, cls, title, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }

  HWND parent_ = nullptr;
};

bool isFree(uintptr_t address) {
  MEMORY_BASIC_INFORMATION info{};
  return VirtualQuery(reinterpret_cast<const void*>(address), &info, sizeof info) && info.State == MEM_FREE;
}

TEST_F(RemoteControls, TabsTextsRectanglesAndNotifications) {
  HWND tab = child(WC_TABCONTROLW, 0, 10, 10, 600, 100, 77);
  const std::wstring names[] = {L"First", L"Cancel (&C)", repeated(L'T', 3000), repeated(L'M', 1000)};
  for (int i = 0; i < 4; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(names[i].c_str());
    ASSERT_EQ(SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item)), i);
  }
  RemoteBlock block;
  ASSERT_TRUE(block.open(tab));
  EXPECT_FALSE(block.wide());
  EXPECT_EQ(tabText(block, tab, 0), Text(u"First"));
  EXPECT_EQ(tabText(block, tab, 1), Text(u"Cancel (&C)"));
  EXPECT_EQ(tabText(block, tab, 2), std::nullopt);  // longer than the block holds: skipped
  EXPECT_EQ(tabText(block, tab, 3), text(names[3]));
  EXPECT_EQ(tabText(block, tab, 4), std::nullopt);
  RECT rect{};
  ASSERT_TRUE(tabItemRect(block, tab, 1, rect));
  EXPECT_GT(rect.right, rect.left);
  ASSERT_TRUE(notifyTab(block, parent_, tab, TCN_SELCHANGING));
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0].from, tab);
  EXPECT_EQ(notified[0].id, 77u);
  EXPECT_EQ(notified[0].code, static_cast<UINT>(TCN_SELCHANGING));
}

HTREEITEM insertTreeItem(HWND tree, HTREEITEM parent, const std::wstring& name, int children) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
  insert.item.pszText = const_cast<wchar_t*>(name.c_str());
  insert.item.cChildren = children;
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

TEST_F(RemoteControls, TreeItems) {
  HWND tree = child(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 10, 10, 300, 300, 78);
  const std::wstring longName = repeated(L'R', 3000);
  HTREEITEM root = insertTreeItem(tree, TVI_ROOT, L"Root", 1);
  HTREEITEM leaf = insertTreeItem(tree, root, L"Leaf", 0);
  HTREEITEM huge = insertTreeItem(tree, root, longName, 0);
  ASSERT_TRUE(root && leaf && huge);
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  RemoteBlock block;
  ASSERT_TRUE(block.open(tree));
  const auto handle = [](HTREEITEM item) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item)); };
  std::optional<TreeItemFacts> facts = treeItem(block, tree, handle(root));
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->text, u"Root");
  EXPECT_TRUE(facts->textWhole);
  EXPECT_EQ(facts->children, 1);
  EXPECT_TRUE(facts->state & TVIS_EXPANDED);
  facts = treeItem(block, tree, handle(leaf));
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->text, u"Leaf");
  EXPECT_EQ(facts->children, 0);
  facts = treeItem(block, tree, handle(huge));
  ASSERT_TRUE(facts);  // the item is there, its text is too long to read whole
  EXPECT_FALSE(facts->textWhole);
  EXPECT_EQ(facts->text, u"");
  RECT rect{};
  ASSERT_TRUE(treeItemRect(block, tree, handle(leaf), true, rect));
  RECT rootRect{};
  ASSERT_TRUE(treeItemRect(block, tree, handle(root), true, rootRect));
  EXPECT_GT(rect.top, rootRect.top);
}

TEST_F(RemoteControls, ListViewCellsStatesAndPositions) {
  HWND list = child(WC_LISTVIEWW, LVS_REPORT, 10, 10, 500, 300, 79);
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<wchar_t*>(c ? L"Second" : L"First");
    ASSERT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column)), c);
  }
  const std::wstring cells[][2] = {{L"Alpha", L"a2"}, {L"Beta", L"b2"}, {repeated(L'C', 3000), L"c2"},
                                   {repeated(L'D', 1500), L""}};
  for (int r = 0; r < 4; ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(cells[r][0].c_str());
    ASSERT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), r);
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(cells[r][1].c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
  }
  RemoteBlock block;
  ASSERT_TRUE(block.open(list));
  struct Cell {
    int row, column;
    std::optional<Text> text;
  };
  const Cell expected[] = {
      {0, 0, u"Alpha"}, {0, 1, u"a2"}, {1, 0, u"Beta"}, {1, 1, u"b2"},
      {2, 0, std::nullopt},  // too long: skipped, never cut
      {2, 1, u"c2"}, {3, 0, text(cells[3][0])}, {3, 1, u""},
  };
  for (const Cell& cell : expected)
    EXPECT_EQ(listViewText(block, list, cell.row, cell.column), cell.text) << cell.row << "," << cell.column;
  EXPECT_EQ(listViewColumnText(block, list, 0), Text(u"First"));
  EXPECT_EQ(listViewColumnText(block, list, 1), Text(u"Second"));
  EXPECT_EQ(listViewColumnText(block, list, 999), std::nullopt);  // no such column
  // A cell read after a column keeps nothing of the column's text.
  EXPECT_EQ(listViewText(block, list, 3, 1), Text(u""));
  ASSERT_TRUE(setListViewState(block, list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED), LVIS_SELECTED);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);
  ASSERT_TRUE(setListViewState(block, list, -1, 0, LVIS_SELECTED));  // every row
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED), 0);
  POINT first{}, second{};
  ASSERT_TRUE(listViewPosition(block, list, 0, first));
  ASSERT_TRUE(listViewPosition(block, list, 1, second));
  EXPECT_GT(second.y, first.y);
}

TEST_F(RemoteControls, ToolbarButtonsAndTexts) {
  HWND toolbar = child(TOOLBARCLASSNAMEW, TBSTYLE_LIST, 0, 0, 0, 0, 80);
  SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  std::wstring pool = L"Open";
  pool += L'\0';
  pool += L"Save";
  pool += L'\0';
  pool += repeated(L'S', 3000);
  pool += L'\0';
  pool += L'\0';
  ASSERT_EQ(SendMessageW(toolbar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(pool.c_str())), 0);
  TBBUTTON buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    buttons[i].iBitmap = I_IMAGENONE;
    buttons[i].idCommand = 101 + i;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString = i;
  }
  buttons[1].fsState |= TBSTATE_CHECKED;
  buttons[1].fsStyle = BTNS_CHECK;
  ASSERT_TRUE(SendMessageW(toolbar, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons)));
  RemoteBlock block;
  ASSERT_TRUE(block.open(toolbar));
  std::optional<ToolbarButtonFacts> facts = toolbarButton(block, toolbar, 1);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->command, 102);
  EXPECT_TRUE(facts->state & TBSTATE_CHECKED);
  EXPECT_TRUE(facts->state & TBSTATE_ENABLED);
  EXPECT_EQ(facts->style, BTNS_CHECK);
  EXPECT_EQ(toolbarButton(block, toolbar, 3), std::nullopt);
  EXPECT_EQ(toolbarText(block, toolbar, 101), Text(u"Open"));
  EXPECT_EQ(toolbarText(block, toolbar, 102), Text(u"Save"));
  EXPECT_EQ(toolbarText(block, toolbar, 103), std::nullopt);  // longer than the block: skipped
  EXPECT_EQ(toolbarText(block, toolbar, 999), std::nullopt);
  RECT rect{};
  ASSERT_TRUE(toolbarItemRect(block, toolbar, 0, rect));
  EXPECT_GT(rect.right, rect.left);
}

TEST_F(RemoteControls, StatusBarParts) {
  HWND status = child(STATUSCLASSNAMEW, 0, 0, 0, 0, 0, 81);
  const int edges[] = {100, 200, 300, -1};
  ASSERT_TRUE(SendMessageW(status, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges)));
  const std::wstring texts[] = {L"Ready", repeated(L'S', 3000), repeated(L'K', 1500), L""};
  for (int i = 0; i < 4; ++i) SendMessageW(status, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(texts[i].c_str()));
  RemoteBlock block;
  ASSERT_TRUE(block.open(status));
  EXPECT_EQ(statusText(block, status, 0), Text(u"Ready"));
  EXPECT_EQ(statusText(block, status, 1), std::nullopt);  // does not fit: not asked for
  EXPECT_EQ(statusText(block, status, 2), text(texts[2]));
  EXPECT_EQ(statusText(block, status, 3), Text(u""));
  // A smaller text area: only what fits it with the terminator.
  EXPECT_EQ(statusText(block, status, 0, 6), Text(u"Ready"));
  EXPECT_EQ(statusText(block, status, 0, 5), std::nullopt);
  EXPECT_EQ(statusText(block, status, 2, 512), std::nullopt);
}

TEST_F(RemoteControls, TheBlockIsFreedOnEveryPath) {
  HWND list = child(WC_LISTVIEWW, LVS_REPORT, 10, 10, 500, 300, 79);
  uintptr_t address = 0;
  {
    RemoteBlock block;
    ASSERT_TRUE(block.open(list));
    address = block.address();
    EXPECT_FALSE(isFree(address));
    DestroyWindow(list);  // the control goes in the middle of the operation
    EXPECT_EQ(listViewText(block, list, 0, 0), std::nullopt);
  }
  EXPECT_TRUE(isFree(address));
  {
    RemoteBlock block;
    ASSERT_TRUE(block.open(parent_));
    address = block.address();
    ASSERT_TRUE(block.open(parent_));  // opening again gives the first block back
    EXPECT_TRUE(isFree(address) || block.address() == address);
    address = block.address();
    RemoteBlock moved(std::move(block));
  }
  EXPECT_TRUE(isFree(address));
  RemoteBlock none;
  EXPECT_FALSE(none.open(nullptr));
  EXPECT_FALSE(none.open(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFFFFF0))));
  char byte = 0;
  EXPECT_FALSE(none.read(0, &byte, 1));
  RemoteBlock bounded;
  ASSERT_TRUE(bounded.open(parent_));
  EXPECT_FALSE(bounded.write(RemoteBlock::kSize - 1, "ab", 2));
  EXPECT_FALSE(bounded.read(RemoteBlock::kSize, &byte, 1));
  EXPECT_TRUE(bounded.write(RemoteBlock::kSize - 1, "a", 1));
}

// --- control input ---

HWND recorderIn(HWND parent, int x) {
  return CreateWindowExW(0, L"VornRemoteRecorder", L"", WS_CHILD | WS_VISIBLE, x, 10, 80, 30, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}
uintptr_t h(HWND w) { return reinterpret_cast<uintptr_t>(w); }

TEST_F(RemoteControls, PostedClicks) {
  HWND recorder = recorderIn(parent_, 10);
  const LPARAM at = MAKELPARAM(7, 9);
  struct ClickCase {
    uint32_t options;
    std::vector<UINT> messages;
  };
  const ClickCase cases[] = {
      {0, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {kLeftClick, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {kLeftClick | kDoubleClick, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
      {kRightClick, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONUP}},
      {kRightClick | kDoubleClick,
       {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP, WM_RBUTTONUP}},
  };
  for (const ClickCase& c : cases) {
    recorded.clear();
    postClick(h(recorder), 7, 9, c.options);
    pump();
    std::vector<Seen> expected;
    for (UINT m : c.messages) expected.push_back({m, 0, at});
    EXPECT_EQ(recorded, expected) << c.options;
  }
}

TEST_F(RemoteControls, PostedClickTogglesACheckBoxAndRestoresThePriority) {
  HWND box = child(L"Button", BS_AUTOCHECKBOX, 10, 60, 120, 20, 90, L"Check");
  ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS));
  postClick(h(box), 2, 2, 0);
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  pump();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  sendSingleKey(h(parent_), h(box), VK_SPACE, true);
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
}

TEST_F(RemoteControls, SingleKeysAndArrowPairs) {
  HWND recorder = recorderIn(parent_, 10);
  sendSingleKey(h(parent_), h(recorder), VK_RETURN, true);
  const LPARAM up = static_cast<LPARAM>(0xC0000000u);
  EXPECT_EQ(recorded, (std::vector<Seen>{{WM_KEYDOWN, VK_RETURN, 0}, {WM_KEYUP, VK_RETURN, up}}));
  struct PairCase {
    ArrowPair pair;
    WPARAM first, second;
  };
  const PairCase cases[] = {
      {listArrowPair(true), VK_DOWN, VK_UP},
      {listArrowPair(false), VK_UP, VK_DOWN},
      {sliderArrowPair(true), VK_RIGHT, VK_LEFT},
      {sliderArrowPair(false), VK_LEFT, VK_RIGHT},
  };
  for (const PairCase& c : cases) {
    recorded.clear();
    sendArrowPair(h(parent_), h(recorder), c.pair, true, 0);
    EXPECT_EQ(recorded, (std::vector<Seen>{{WM_KEYDOWN, c.first, 0},
                                           {WM_KEYUP, c.first, up},
                                           {WM_KEYDOWN, c.second, 0},
                                           {WM_KEYUP, c.second, up}}))
        << static_cast<int>(c.pair);
  }
}

TEST_F(RemoteControls, ControlFocusUnlessInTheBackground) {
  HWND first = child(L"Edit", 0, 10, 60, 120, 20, 91);
  HWND second = child(L"Edit", 0, 10, 90, 120, 20, 92);
  SetFocus(first);
  focusControl(h(parent_), h(second), true);
  EXPECT_EQ(GetFocus(), first);
  focusControl(h(parent_), h(second), false);
  EXPECT_EQ(GetFocus(), second);
}

}  // namespace
}  // namespace vorn::builtins::controls
