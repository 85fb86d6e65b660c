/*
 * One flag for the whole process, with relaxed atomics: it orders no other memory, so a change may
 * reach another thread late.
 */
#include "builtins/windows/recent_action.h"
#include <atomic>

namespace vorn::builtins::windows {

namespace {
std::atomic<bool> recent{false};
}

void markRecentAction() { recent.store(true, std::memory_order_relaxed); }
void clearRecentAction() { recent.store(false, std::memory_order_relaxed); }
bool recentAction() { return recent.load(std::memory_order_relaxed); }

}  // namespace vorn::builtins::windows
