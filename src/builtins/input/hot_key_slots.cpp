#include "builtins/input/hot_key_slots.h"

namespace vorn::builtins::input {

HotKeyChange HotKeySlots::set(int32_t virtualKey, int32_t modifiers, TextView handler,
                              const std::function<int32_t(TextView)>& findFunction) {
  if (virtualKey == 0 && modifiers == 0) return HotKeyChange::Refused;
  size_t index = 0;
  while (index < slots_.size() && !(slots_[index].virtualKey == virtualKey && slots_[index].modifiers == modifiers))
    ++index;
  if (index == slots_.size()) {
    if (handler.empty()) return HotKeyChange::Removed;
    HotKeySlot added;
    added.virtualKey = virtualKey;
    added.modifiers = modifiers;
    slots_.push_back(std::move(added));
  }
  HotKeySlot& slot = slots_[index];
  const int32_t id = static_cast<int32_t>(index);
  if (slot.registered) registry_.unregisterKey(id);
  // The slot keeps its key and modifiers while free, so setting the pair
  // again reuses it instead of growing the table.
  slot.registered = false;
  slot.handler.clear();
  slot.function = -1;
  if (handler.empty()) return HotKeyChange::Removed;
  Text name = asciiUpper(handler);
  const int32_t function = findFunction(name);
  if (function < 0) return HotKeyChange::NoHandler;
  if (!registry_.registerKey(id, modifiers, virtualKey)) return HotKeyChange::RegisterFailed;
  slot.handler = std::move(name);
  slot.function = function;
  slot.registered = true;
  return HotKeyChange::Registered;
}

const HotKeySlot* HotKeySlots::fired(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= slots_.size() || !slots_[id].registered) return nullptr;
  return &slots_[id];
}

void HotKeySlots::clear() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].registered) registry_.unregisterKey(static_cast<int32_t>(i));
  slots_.clear();
}

}  // namespace vorn::builtins::input
