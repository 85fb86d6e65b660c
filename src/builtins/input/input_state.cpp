#include "builtins/input/input_state.h"
#include <atomic>

namespace vorn::builtins::input {

namespace {
std::atomic<bool> swappedButtons{false};
}

bool buttonsSwapped() { return swappedButtons.load(std::memory_order_relaxed); }
void setButtonsSwapped(bool swapped) { swappedButtons.store(swapped, std::memory_order_relaxed); }

DirectState& directState() {
  static DirectState state;
  return state;
}

std::recursive_mutex& inputSection() {
  static std::recursive_mutex section;
  return section;
}

std::mutex& shortcutSection() {
  static std::mutex section;
  return section;
}

}  // namespace vorn::builtins::input
