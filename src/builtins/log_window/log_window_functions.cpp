// The log window family: arguments read as numbers, then handed to the
// windows, on the main thread (a script thread's call waits for it there).
#include "builtins/log_window/log_window_functions.h"
#include <algorithm>
#include "builtins/families.h"
#include "platform/main_thread.h"

namespace vorn::builtins {

namespace {

// Coordinates beyond 32 bits are kept at its ends; the windows keep
// themselves on the desktop.
int32_t coordinate(BuiltinCall& call, size_t i) {
  return static_cast<int32_t>(std::clamp<int64_t>(call.integer(i), INT32_MIN, INT32_MAX));
}

std::optional<WindowPoint> pointAt(BuiltinCall& call, size_t first) {
  if (call.count() < first + 2) return std::nullopt;
  return WindowPoint{coordinate(call, first), coordinate(call, first + 1)};
}

Status logPrint(BuiltinCall& call, Value&) {
  if (RunWindows* runWindows = call.host().services().windows)
    platform::runOnMainThread([&] { runWindows->logPrint(call.number(0) != 0, pointAt(call, 1), pointAt(call, 3)); });
  return Status::ok();
}

Status stopForm(BuiltinCall& call, Value&) {
  if (RunWindows* runWindows = call.host().services().windows)
    platform::runOnMainThread([&] { runWindows->stopForm(call.number(0) != 0, pointAt(call, 1)); });
  return Status::ok();
}

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Logprint, logPrint},
    {BuiltinId::Stopform, stopForm},
};

}  // namespace

const FamilyDescriptor kLogWindowFamily = {kRows};

}  // namespace vorn::builtins
