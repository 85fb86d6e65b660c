#include "builtins/input/input_family.h"
#include "builtins/input/hot_keys.h"
#include "builtins/input/input_lock.h"
#include "builtins/input/lock_messages.h"
#include "builtins/input/mouse_cursor.h"
#include "builtins/windows/window_ids.h"

namespace vorn::builtins::input {

Status lockHard(BuiltinCall& call, Value& result) {
  if (call.integer(0) != 0) setInputLock(LockMode::Block, 0, 0);
  else releaseInputLock();
  result = Value();
  return Status::ok();
}

Status lockHardEx(BuiltinCall& call, Value& result) {
  result = Value();
  if (call.count() == 0) {
    releaseInputLock();
    return Status::ok();
  }
  const int64_t id = call.integer(0);
  const uintptr_t window = id == 0 ? 0 : windowOfId(id);
  // An ID whose window is gone must not widen the lock to every window.
  if (id != 0 && window == 0) releaseInputLock();
  else setInputLock(LockMode::Hooks, window, static_cast<int32_t>(call.integer(1)));
  return Status::ok();
}

Status mouseCursor(BuiltinCall&, Value& result) {
  result = Value::number(static_cast<double>(cursorNumberUnderMouse()));
  return Status::ok();
}

Status setHotKey(BuiltinCall& call, Value& result) {
  if (call.threadSlot() != 0) return Status::failure(lockMessage(LockMessage::HotKeyFromThread));
  const Text& handler = call.text(2);
  BuiltinHost& host = call.host();
  const HotKeyChange change =
      hotKeySlots().set(static_cast<int32_t>(call.integer(0)), static_cast<int32_t>(call.integer(1)), handler,
                        [&](TextView name) { return host.findUserFunction(name); });
  result = Value::boolean(change == HotKeyChange::Registered || change == HotKeyChange::Removed);
  if (change == HotKeyChange::NoHandler) return Status::uncatchable(lockMessage(LockMessage::NoHandler, handler));
  if (change == HotKeyChange::Registered) setHotKeyHandlerCall(host.hotKeyHandlerCall());
  return Status::ok();
}

// No lock and no hot key outlives the run that set it.
void endLockRun() {
  resetInputLock();
  endHotKeys();
}

}  // namespace vorn::builtins::input
