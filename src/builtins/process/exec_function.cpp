// EXEC: starts a program; with the wait flag returns its exit code, without
// it the ID of the program's window.
#include "builtins/process/command_text.h"
#include "builtins/process/process_functions.h"
#include "builtins/process/process_messages.h"
#include "builtins/windows/recent_action.h"
#include "builtins/windows/window_ids.h"
#include "builtins/windows/window_search.h"
#include "builtins/windows/window_system.h"
#include "platform/child_process.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window_handles.h"

namespace vorn::builtins::process {

namespace {

// A missing or empty argument gives -1, the unset mark; a given -1 reads the same. Other values
// are clamped to the int32 range.
int32_t argumentOrUnset(BuiltinCall& call, size_t i) {
  if (!call.given(i) || call.text(i).empty()) return -1;
  int64_t v = call.integer(i);
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

void pumpTimes(int times) {
  for (int i = 0; i < times; ++i) platform::pumpMessages();
}

// The started program's window, 0 when none shows up in time.
uintptr_t findWindow(const ExecTarget& target, uint32_t processId, BuiltinCall& call) {
  if (target.byProcess()) {
    for (int attempt = 0; attempt < 51; ++attempt) {
      if (uintptr_t window = windows::findVisibleWindowOfProcess(processId, call.host().services())) return window;
      if (waitShouldEnd(call)) return 0;
      platform::waitPumping(20);
    }
    return 0;
  }
  for (int attempt = 0; attempt < 7; ++attempt) {
    pumpTimes(3);
    uintptr_t window = platform::foregroundWindowHandle();
    if (window && acceptsForegroundClass(target, asciiUpper(windows::windowClass(window)))) return window;
    if (target.controlPanel()) platform::waitPumping(20);
  }
  return 0;
}

void place(uintptr_t window, int32_t x, int32_t y, int32_t width, int32_t height) {
  // x and y both -1 mean no move, and a size needs both width and height of at least 1. When
  // moving, an unset x or y becomes 0: x 100 with y -1 moves to (100, 0).
  const bool move = !(x == -1 && y == -1);
  const bool size = width >= 1 && height >= 1;
  if (window && (move || size))
    windows::placeVisibleFrame(window, {x == -1 ? 0 : x, y == -1 ? 0 : y, width, height, !move, !size});
}

}  // namespace

// The result stays -1 for a blank command or a failed start. Bit 0 of the second argument selects
// waiting for the program's exit code; without it, the result is the ID of the program's window.
Status execProgram(BuiltinCall& call, Value& result) {
  if (!platform::ChildProcess::available())
    return Status::failure(processMessage(ProcessMessage::WindowsOnly, call.name()));
  result = Value::integer(-1);
  const Text& command = call.text(0);
  if (trim(command).empty()) return Status::ok();
  const bool wait = (call.integer(1) & 1) != 0;
  const int32_t x = argumentOrUnset(call, 2), y = argumentOrUnset(call, 3);
  const int32_t width = argumentOrUnset(call, 4), height = argumentOrUnset(call, 5);

  platform::ChildStart how;
  how.commandLine = command;
  Text folder = execWorkingFolder(command);
  if (!folder.empty() && platform::directoryExists(folder)) how.folder = folder;
  how.x = x;
  how.y = y;
  how.width = width;
  how.height = height;
  platform::ChildProcess child;
  if (!child.start(how)) return Status::ok();
  const ExecTarget target = execTarget(command);
  auto stop = [&call] { return waitShouldEnd(call); };
  if (wait) {
    child.waitIdle(0, stop);
    // The window is searched for only when a position or a size was given, and placed before the
    // wait for exit.
    if (x != -1 || y != -1 || (width > 0 && height > 0)) place(findWindow(target, child.processId(), call), x, y, width, height);
    child.waitExit(0, stop);
    result = Value::integer(static_cast<int32_t>(child.exitCode()));
  } else {
    // Control panel and help targets get a short idle wait (500) and all others 20000 before their
    // window is searched for.
    child.waitIdle(target.controlPanel() || target.help() ? 500 : 20000, stop);
    uintptr_t window = findWindow(target, child.processId(), call);
    if (window) {
      result = Value::integer(windowIds().idOf(window));
      place(window, x, y, width, height);
    }
  }
  // Only the call on thread slot 0 marks a recent action.
  if (call.threadSlot() == 0) windows::markRecentAction();
  pumpTimes(4);
  return Status::ok();
}

}  // namespace vorn::builtins::process
