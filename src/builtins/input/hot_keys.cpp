#include "builtins/input/hot_keys.h"
#include <atomic>
#include "platform/main_thread.h"

namespace vorn::builtins::input {

namespace {
// Whether the run has set any hot key: KBD asks it on every key, from any
// thread, and needs the main thread only when it is true.
std::atomic<bool> anyHotKeys{false};

BuiltinHost::HotKeyHandlerCall& handlerCall() {
  static BuiltinHost::HotKeyHandlerCall call;
  return call;
}
}  // namespace

HotKeySlots& hotKeySlots() {
  static HotKeySlots slots(hotKeyRegistry());
  return slots;
}

void setHotKeyHandlerCall(BuiltinHost::HotKeyHandlerCall call) {
  anyHotKeys.store(static_cast<bool>(call), std::memory_order_relaxed);
  handlerCall() = std::move(call);
}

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
  anyHotKeys.store(false, std::memory_order_relaxed);
}

std::vector<int32_t> pauseHotKeysForKey(int32_t virtualKey) {
  std::vector<int32_t> paused;
  if (!anyHotKeys.load(std::memory_order_relaxed)) return paused;
  platform::runOnMainThread([&] { paused = hotKeySlots().pauseForKey(virtualKey); });
  return paused;
}

void resumeHotKeys(const std::vector<int32_t>& ids) {
  if (ids.empty()) return;
  platform::runOnMainThread([&] { hotKeySlots().resume(ids); });
}

}  // namespace vorn::builtins::input
