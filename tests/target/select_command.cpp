/*
 * Runs the select command. It finds a control by ID in the controls window and checks every index
 * before changing anything. It then sets the selection with the message that fits the control's
 * class name. Bad words, a missing control or window, a missing tree item and an unknown class all
 * log an error and return false.
 */
#include "select_command.h"
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "command_words.h"
#include "event_log.h"

namespace vorn::target {

namespace {

// Logs the error and returns false, so callers can return its result.
bool fail(const std::string& message) {
  eventLog().write("error " + quoteText(message));
  return false;
}

// The depth-first index-th item of a tree, null past the end.
HTREEITEM treeItemAt(HWND tree, long index) {
  HTREEITEM item = TreeView_GetRoot(tree);
  while (item && index-- > 0) {
    HTREEITEM next = TreeView_GetChild(tree, item);
    while (!next && item) {
      next = TreeView_GetNextSibling(tree, item);
      if (!next) item = TreeView_GetParent(tree, item);
    }
    item = next;
  }
  return item;
}

}  // namespace

bool selectCommand(const std::vector<std::string>& words) {
  if (words.size() < 3) return fail("select: ID INDEX... expected");
  const HWND window = FindWindowW(L"VornTargetControls", nullptr);
  const auto id = wholeNumber(words[1], 1, 65535);
  const HWND control = window && id ? GetDlgItem(window, int(*id)) : nullptr;
  if (!control) return fail("select: no such control");
  std::vector<long> indexes;
  for (size_t i = 2; i < words.size(); ++i) {
    const auto index = wholeNumber(words[i], 0, 1000000);
    if (!index) return fail("select: indexes from 0");
    indexes.push_back(long(*index));
  }
  // Class names longer than 63 characters are cut short.
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  const std::wstring cls = name;
  if (cls == L"ListBox") {
    // A multiple-selection list box gets each index added by LB_SETSEL. A single-selection one
    // uses only the first index.
    if (GetWindowLongW(control, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
      for (long index : indexes) SendMessageW(control, LB_SETSEL, TRUE, index);
    } else {
      SendMessageW(control, LB_SETCURSEL, indexes[0], 0);
    }
  } else if (cls == L"ComboBox" || cls == L"ComboBoxEx32") {
    SendMessageW(control, CB_SETCURSEL, indexes[0], 0);
  } else if (cls == L"SysListView32") {
    // Adds the selected state; items already selected stay selected.
    for (long index : indexes) ListView_SetItemState(control, index, LVIS_SELECTED, LVIS_SELECTED);
  } else if (cls == L"SysTreeView32") {
    HTREEITEM item = treeItemAt(control, indexes[0]);
    if (!item) return fail("select: no such tree item");
    TreeView_SelectItem(control, item);
  } else {
    return fail("select: not a list control");
  }
  return true;
}

}  // namespace vorn::target
