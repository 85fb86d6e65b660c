// GETALLWIN, STATUS, CTRLWIN, ACW and MONITOR. None raises an error for a
// window that is gone: it reads as FALSE, 0 or nothing done.
#include "builtins/input_clock.h"
#include "builtins/process/process_functions.h"
#include "builtins/windows/automation_context.h"
#include "builtins/windows/program_windows.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/recent_action.h"
#include "builtins/windows/window_activation.h"
#include "builtins/windows/window_functions.h"
#include "builtins/windows/window_ids.h"
#include "builtins/windows/window_system.h"
#include "platform/clock.h"

namespace vorn::builtins::windows {

// GETALLWIN fills the result array with IDs and returns their count. The result is set to 0 first,
// so an unknown parent or a failed append still returns 0. Each listed handle goes through idOf,
// so a window the table has not seen yet gets the next free ID.
Status getAllWin(BuiltinCall& call, Value& result) {
  call.startResultArray(ResultArray::AllWinId);
  result = Value::integer(0);
  uintptr_t parent = 0;
  // Here 0 and omitted are the same: the parent stays 0. Lookup uses `zeroIsForeground` false, so
  // 0 never means the foreground window in this call.
  if (call.given(0) && call.integer(0) != 0) {
    parent = windowOfIdOrHandle(call.integer(0), false);
    if (!parent) return Status::ok();  // neither an ID nor a window
  }
  Snapshot windows;
  // The snapshot stops early when waitShouldEnd reports that the call should end.
  takeSnapshot(parent, call.host().services(), [&call] { return process::waitShouldEnd(call); }, windows);
  int32_t count = 0;
  for (const SnapshotEntry& entry : windows) {
    // On an append failure the status is returned at once, and the result stays 0.
    if (Status status = call.appendResult(Value::integer(windowIds().idOf(entry.handle))); status.failed())
      return status;
    ++count;
  }
  result = Value::integer(count);
  return Status::ok();
}

Status status(BuiltinCall& call, Value& result) {
  const int64_t item = call.integer(1);
  // An item outside 0..64 is read as item 0. ID 0 names the foreground window, and a gone window's
  // handle of 0 is still passed on.
  result = statusItem(windowOfId(call.integer(0)), item < 0 || item > 64 ? 0 : int32_t(item));
  return Status::ok();
}

namespace {

// About 100 ms: ten short sleeps, then the messages they left.
void settleWait() {
  // The sleeps pump messages as they wait. The steps then handle what the sleeps left.
  for (int i = 0; i < 10; ++i) platform::waitPumping(10);
  pumpSteps(1);
  pumpSteps(2);
}

}  // namespace

Status ctrlWin(BuiltinCall& call, Value& result) {
  result = Value();
  // The window must answer and settle before the command. Without this, a busy window could miss
  // or reorder the message.
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  waitResponsive(window);
  settleWait();
  pumpSteps(20);
  // The value is truncated to 32 bits through uint64. For example, -1 becomes 0xFFFFFFFF, which is
  // above 11 and so is posted as a raw message. 2^32+1 becomes 1.
  const uint32_t command = static_cast<uint32_t>(static_cast<uint64_t>(call.integer(1)));
  if (command == 0 || command > 11) {
    // A raw message, its parameters as given (0 when omitted).
    postWindowMessage(window, command, call.integer(2), call.integer(3));
  } else {
    switch (static_cast<WindowCommand>(command)) {
      case WindowCommand::Activate:
        activateWindow(window, Activation::Forced, programWindow(call.host().services(), ProgramWindow::Main));
        break;
      case WindowCommand::Close:
      case WindowCommand::Close2:
        // Close2 differs from Close only in the flag passed here.
        postCloseCommand(window, static_cast<WindowCommand>(command) == WindowCommand::Close2);
        settleWait();
        // Only thread slot 0 records the recent action.
        if (call.threadSlot() == 0) markRecentAction();
        break;
      case WindowCommand::Hide: showWindow(window, ShowCommand::Hide); break;
      case WindowCommand::Show: showWindow(window, ShowCommand::Show); break;
      case WindowCommand::Minimize: showWindow(window, ShowCommand::Minimize); break;
      case WindowCommand::Maximize: showWindow(window, ShowCommand::Maximize); break;
      case WindowCommand::Normal:
        // Show comes before Normal, so a hidden window is shown and also restored.
        showWindow(window, ShowCommand::Show);
        showWindow(window, ShowCommand::Normal);
        break;
      case WindowCommand::Topmost:
      case WindowCommand::NoTopmost:
      case WindowCommand::TopNoActivate: setTopmost(window, static_cast<WindowCommand>(command)); break;
    }
  }
  pumpSteps(20);
  return Status::ok();
}

namespace {

// Omitted and empty-text arguments are kept apart from 0, because acwPlacement treats a missing
// coordinate as no move. For example, 5000000000 clamps to 2147483647.
std::optional<int32_t> coordinate(BuiltinCall& call, size_t i) {
  if (!call.given(i) || call.text(i).empty()) return std::nullopt;
  const int64_t v = call.integer(i);
  return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

int32_t clamped(int64_t v) { return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

}  // namespace

Status acw(BuiltinCall& call, Value& result) {
  result = Value();
  AutomationContext& context = automationContext(call.threadSlot());
  const std::optional<int32_t> x = coordinate(call, 1), y = coordinate(call, 2);
  // An omitted coordinate is remembered as 0.
  context.lastAcwX = x.value_or(0);
  context.lastAcwY = y.value_or(0);

  const int64_t waitMs = call.integer(5);
  if (InputClock* clock = call.host().inputClock()) {
    // The time already credited by the input clock is taken off the wait. With a 100 ms wait, a
    // credit of 30 sleeps 0.07 s and a credit of 105 (-5) yields once. A credit of 200 (-100) does
    // not wait.
    const int64_t remaining = waitMs - clock->credit();
    switch (acwWaitKind(remaining)) {
      case AcwWait::Sleep: process::sleepInCall(call, double(remaining) / 1000.0); break;
      case AcwWait::Yield: platform::waitPumping(1); break;
      case AcwWait::None: break;
    }
  } else {
    process::sleepInCall(call, double(waitMs) / 1000.0);
  }
  // If the wait says the call should end, the window is left untouched.
  if (process::waitShouldEnd(call)) return Status::ok();

  const int64_t id = call.integer(0);
  if (id < 0) return Status::ok();
  uintptr_t window = 0;
  // ID 0 means the last window found when this thread has one. Otherwise windowOfId(0) gives the
  // foreground window.
  if (id == 0 && context.lastFoundId > 0) window = windowOfId(context.lastFoundId);
  else window = windowOfId(id);
  if (!window) return Status::ok();

  // Both flags are measured against the visible frame now, so asking for the current position and
  // size does nothing.
  const Placement wanted = acwPlacement(x, y, clamped(call.integer(3)), clamped(call.integer(4)), visibleFrame(window));
  // The window is restored only when it will be moved or sized.
  if (!(wanted.noMove && wanted.noSize)) showWindow(window, ShowCommand::Normal);
  activateWindow(window, Activation::Normal, programWindow(call.host().services(), ProgramWindow::Main));
  placeVisibleFrame(window, wanted);
  return Status::ok();
}

void placeVisibleFrame(uintptr_t window, const Placement& wanted) {
  // Callers give the target as a visible frame. The borders between the window rectangle and the
  // frame are added back here.
  placeWindow(window, compensatedPlacement(wanted, windowRect(window), visibleFrame(window)));
}

Status monitor(BuiltinCall& call, Value& result) {
  // With no arguments, MONITOR returns the monitor count.
  const std::vector<MonitorFacts> monitors = listMonitors();
  const int32_t count = int32_t(monitors.size());
  if (call.count() == 0) {
    result = Value::integer(count);
    return Status::ok();
  }
  // FALSE is the answer for a bad number, for no primary, and for an unknown item.
  result = Value::boolean(false);
  int32_t primary = -1;
  for (int32_t i = 0; i < count; ++i)
    if (monitors[size_t(i)].primary) primary = i;
  const int64_t number = call.integer(0);
  if (number < 0 || number >= count) return Status::ok();
  // Script number 0 is the primary monitor. For example, with the primary at system index 2 of 3,
  // script 0 gives 2, 1 gives 0 and 2 gives 1.
  const int32_t index = systemMonitorIndex(int32_t(number), primary, count);
  if (index < 0) return Status::ok();
  const MonitorFacts& facts = monitors[size_t(index)];
  switch (call.integer(1)) {
    case 0: result = Value::integer(facts.rect.left); break;
    case 1: result = Value::integer(facts.rect.top); break;
    case 2: result = Value::integer(facts.rect.width()); break;
    case 3: result = Value::integer(facts.rect.height()); break;
    case 4: result = Value::boolean(facts.primary); break;
    case 5: result = Value::text(facts.name); break;
    default: break;
  }
  return Status::ok();
}

}  // namespace vorn::builtins::windows
