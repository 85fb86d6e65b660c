// The API search of CLKITEM and CHKBTN: the window's own controls asked by
// message, kind by kind (buttons, lists, tabs, menus, tree views, list
// views, toolbars, the menu bar by mouse), stopping at the first that finds
// and operates its item. The Windows build asks; the host build finds
// nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include "platform/text.h"

namespace vorn::builtins::controls {

struct ItemSearch {
  uintptr_t window = 0;
  uint32_t kind = 0;      // normalised kind and option bits
  TextView name;
  int64_t order = 0;      // as the script gave it
  int64_t check = 1;      // the check argument
  uintptr_t programMainWindow = 0;
  // A left click at a screen point by way of the system's input (the menu
  // bar by mouse); a null function clicks nothing.
  std::function<void(int32_t x, int32_t y)> screenClick;
};

// What a found item gives: kFoundTrue, or in check kinds of buttons, menus,
// tree views and list views the state read.
constexpr int64_t kFoundTrue = int64_t(1) << 40;

// The result when an item was found and operated; none when nothing matched.
std::optional<int64_t> apiItemSearch(const ItemSearch& search);

// The check argument as buttons compare it: outside 0 to 2 it is 1.
inline int32_t buttonCheckTarget(int64_t check) { return check >= 0 && check <= 2 ? int32_t(check) : 1; }
// Whether a check box is clicked a second time: after the first click left
// it at `now` (from `before`), when any of the three is the third state and
// the box is still not where it should be.
inline bool clickCheckBoxAgain(int32_t before, int32_t now, int32_t target) {
  return (before == 2 || now == 2 || target == 2) && now != target;
}
// The state of a tree item or list-view row from its state image: -1 no
// check box, 0 clear, 1 checked.
inline int32_t stateImageCheck(uint32_t state) { return int32_t((state & 0xF000) >> 12 & 3) - 1; }

}  // namespace vorn::builtins::controls
