// Set after input that may open a window (a left click, Enter, closing a
// window, starting a program), so the next GETID waits longer for it.
// Shared by every thread of the run.
#pragma once

namespace vorn::builtins::windows {

void markRecentAction();
void clearRecentAction();
bool recentAction();

}  // namespace vorn::builtins::windows
