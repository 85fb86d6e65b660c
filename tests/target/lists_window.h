// The lists window: controls far larger than the controls window's, for
// the listing and text functions' bad-input and speed cases.
#pragma once
#include <windows.h>

namespace vorn::target {

bool openLists();
// The next read of the long list box's entry 5000 stalls: the window
// thread sleeps `ms` milliseconds, or the program ends at once when
// `exit`. Once.
bool armListStall(DWORD ms, bool exit);

}  // namespace vorn::target
