#include "builtins/input/hot_keys.h"
#include "platform/main_thread.h"

namespace vorn::builtins::input {

namespace {
BuiltinHost::HotKeyHandlerCall& handlerCall() {
  static BuiltinHost::HotKeyHandlerCall call;
  return call;
}
}  // namespace

HotKeySlots& hotKeySlots() {
  static HotKeySlots slots(hotKeyRegistry());
  return slots;
}

void setHotKeyHandlerCall(BuiltinHost::HotKeyHandlerCall call) { handlerCall() = std::move(call); }

void fireHotKey(int32_t id) {
  const HotKeySlot* slot = hotKeySlots().fired(id);
  if (!slot || !handlerCall()) return;
  // The handler may set hot keys itself: nothing of the slot is used after.
  const int32_t function = slot->function, virtualKey = slot->virtualKey, modifiers = slot->modifiers;
  BuiltinHost::HotKeyHandlerCall call = handlerCall();
  call(function, virtualKey, modifiers);
}

void endHotKeys() {
  hotKeySlots().clear();
  handlerCall() = nullptr;
}

std::vector<int32_t> pauseHotKeysForKey(int32_t virtualKey) {
  std::vector<int32_t> paused;
  platform::runOnMainThread([&] { paused = hotKeySlots().pauseForKey(virtualKey); });
  return paused;
}

void resumeHotKeys(const std::vector<int32_t>& ids) {
  if (ids.empty()) return;
  platform::runOnMainThread([&] { hotKeySlots().resume(ids); });
}

}  // namespace vorn::builtins::input
