/*
 * Keeps the table of script hot keys and drives the registry. set finds or appends the slot for a
 * key and modifier pair and registers it under the slot's index. fired maps an ID back to its
 * slot. pauseForKey and resume take slots off the system around the program's own key presses, and
 * clear unregisters everything. A slot that is registered and also paused is already off the
 * system, so set, clear and pauseForKey skip it.
 */
#include "builtins/input/hot_key_slots.h"

namespace vorn::builtins::input {

HotKeyChange HotKeySlots::set(int32_t virtualKey, int32_t modifiers, TextView handler,
                              const std::function<int32_t(TextView)>& findFunction) {
  // Key 0 with modifiers 0 names no hot key.
  if (virtualKey == 0 && modifiers == 0) return HotKeyChange::Refused;
  size_t index = 0;
  // Linear search. Indices stay stable because slots are only appended until clear.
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
  // A paused slot is already unregistered with the system.
  if (slot.registered && !slot.paused) registry_.unregisterKey(id);
  // The slot keeps its key and modifiers while free, so setting the pair
  // again reuses it instead of growing the table.
  slot.registered = false;
  slot.paused = false;
  slot.handler.clear();
  slot.function = -1;
  if (handler.empty()) return HotKeyChange::Removed;
  // Upper-cased before the lookup, so the stored handler matches what the function table was
  // searched for.
  Text name = asciiUpper(handler);
  const int32_t function = findFunction(name);
  // On NoHandler or RegisterFailed the slot stays free but keeps its pair for reuse.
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
    if (slots_[i].registered && !slots_[i].paused) registry_.unregisterKey(static_cast<int32_t>(i));
  slots_.clear();
}

namespace {
// RegisterHotKey's modifier bit a key is, 0 for other keys.
int32_t modifierBitOf(int32_t virtualKey) {
  // Both the generic and the left and right codes of a modifier map to the same bit.
  switch (virtualKey) {
    case 18: case 164: case 165: return 1;  // Alt
    case 17: case 162: case 163: return 2;  // Ctrl
    case 16: case 160: case 161: return 4;  // Shift
    case 91: case 92: return 8;             // Windows
    default: return 0;
  }
}
}  // namespace

std::vector<int32_t> HotKeySlots::pauseForKey(int32_t virtualKey) {
  const int32_t bit = modifierBitOf(virtualKey);
  std::vector<int32_t> paused;
  for (size_t i = 0; i < slots_.size(); ++i) {
    HotKeySlot& slot = slots_[i];
    if (!slot.registered || slot.paused) continue;
    // A Shift down (16) pauses slots whose key is 16 or whose modifiers include bit 4, such as
    // Shift+F1. For a non-modifier key, bit is 0 and only slots on that same key match.
    if (slot.virtualKey != virtualKey && (slot.modifiers & bit) == 0) continue;
    registry_.unregisterKey(static_cast<int32_t>(i));
    slot.paused = true;
    paused.push_back(static_cast<int32_t>(i));
  }
  return paused;
}

void HotKeySlots::resume(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    if (id < 0 || static_cast<size_t>(id) >= slots_.size()) continue;
    HotKeySlot& slot = slots_[id];
    // Skipped when set changed the slot since the pause, which cleared `paused`.
    if (!slot.paused) continue;
    slot.paused = false;
    if (!registry_.registerKey(id, slot.modifiers, slot.virtualKey)) {
      // Another program took the key meanwhile: the slot is free.
      slot.registered = false;
      slot.handler.clear();
      slot.function = -1;
    }
  }
}

}  // namespace vorn::builtins::input
