#include "builtins/input/input_state.h"
#include <atomic>
#include "platform/clock.h"
#include "platform/main_thread.h"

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

std::recursive_mutex& shortcutSection() {
  static std::recursive_mutex section;
  return section;
}

std::unique_lock<std::recursive_mutex> enterSection(std::recursive_mutex& section) {
  std::unique_lock<std::recursive_mutex> entered(section, std::try_to_lock);
  if (entered.owns_lock()) return entered;
  if (!platform::isMainThread()) {
    entered.lock();
    return entered;
  }
  while (!entered.try_lock()) platform::waitPumping(1);
  return entered;
}

}  // namespace vorn::builtins::input
