// CLKITEM's core runs the search order of which_control.h with the API
// search of item_search.h and the accessibility seams; CHKBTN is the same
// core in check mode, or an MSAA question.
#include "builtins/controls/item_functions.h"
#include <exception>
#include "builtins/controls/accessibility_seams.h"
#include "builtins/controls/item_search.h"
#include "builtins/controls/which_control.h"
#include "builtins/families.h"
#include "builtins/input/input_rules.h"
#include "builtins/input/input_state.h"
#include "builtins/input/input_system.h"
#include "builtins/windows/program_windows.h"
#include "builtins/windows/pump_step.h"
#include "builtins/windows/window_activation.h"
#include "builtins/windows/window_ids.h"

namespace vorn::builtins::controls {

namespace {

constexpr int64_t kNotFound = -1;

int64_t optionalInteger(BuiltinCall& call, size_t i, int64_t fallback) {
  return call.given(i) && !call.text(i).empty() ? call.integer(i) : fallback;
}

// The found value, or none; a failure inside is the script's error.
Status itemCore(BuiltinCall& call, uintptr_t window, uint32_t kind, TextView name, int64_t order, int64_t check,
                std::optional<int64_t>& found) {
  ItemSearch search;
  search.window = window;
  search.kind = kind;
  search.name = name;
  search.order = order;
  search.check = check;
  search.programMainWindow = windows::programWindow(call.host().services(), ProgramWindow::Main);
  search.screenClick = [&call](int32_t x, int32_t y) {
    input::setCursor(x, y);
    const auto entered = input::enterSection(input::inputSection());
    input::sendMouseEvent(call, input::MouseEvent::LeftDown, 0, 0, x, y);
    input::sendMouseEvent(call, input::MouseEvent::LeftUp, 0, 0, x, y);
  };
  const ItemRequest request{window, kind, name, order, check};
  try {
    found = searchControl(kind, windowSearchFacts(window), [&](ControlSearch which) -> std::optional<int64_t> {
      switch (which) {
        case ControlSearch::Api: return apiItemSearch(search);
        case ControlSearch::Uia: return uiaItemSearch(request);
        case ControlSearch::Msaa: return msaaItemSearch(request);
      }
      return std::nullopt;
    });
  } catch (const std::exception& e) {
    return Status::failure(u"FucCLKITEM:" + fromUtf8(e.what()));
  }
  if (found) {
    windows::pumpSteps(20);
    windows::waitResponsive(window);
  }
  return Status::ok();
}

Value outcomeValue(const std::optional<int64_t>& found, bool checkKind) {
  if (!found) return checkKind ? Value::integer(kNotFound) : Value::boolean(false);
  if (!checkKind || *found == kFoundTrue) return Value::boolean(true);
  return Value::integer(int32_t(*found));
}

}  // namespace

Status clickItem(BuiltinCall& call, Value& result) {
  windows::pumpSteps(8);
  const uint32_t kind = normalizeItemKind(uint32_t(uint64_t(optionalInteger(call, 2, kDefaultItemKind))));
  const int64_t check = optionalInteger(call, 3, 1);
  const int64_t order = optionalInteger(call, 4, 0);
  const bool checkKind = kind & kCheckQuery;
  // A check kind answers -1 for a missing window as for a missing item:
  // FALSE would read as "not checked".
  result = checkKind ? Value::integer(kNotFound) : Value::boolean(false);
  const uintptr_t window = windowOfIdNoForeground(call.integer(0));
  if (!window) return Status::ok();
  windows::pumpSteps(20);
  windows::waitResponsive(window);
  std::optional<int64_t> found;
  const Status status = itemCore(call, window, kind, call.text(1), order, check, found);
  if (status.failed()) return status;
  result = outcomeValue(found, checkKind);
  return Status::ok();
}

Status checkButton(BuiltinCall& call, Value& result) {
  windows::pumpSteps(8);
  result = Value::integer(kNotFound);
  int64_t order = optionalInteger(call, 2, 1);
  if (order < 1) order = 1;
  const int64_t mode = optionalInteger(call, 3, 0);
  const uintptr_t window = windowOfIdNoForeground(call.integer(0));
  if (!window) return Status::ok();
  if (mode != 0) {
    if (mode != 2)
      windows::activateWindow(window, windows::Activation::Normal,
                              windows::programWindow(call.host().services(), ProgramWindow::Main));
    result = Value::integer(int32_t(msaaCheckState(window, call.text(1), order, mode).value_or(kNotFound)));
    return Status::ok();
  }
  windows::pumpSteps(20);
  windows::waitResponsive(window);
  std::optional<int64_t> found;
  const Status status = itemCore(call, window, kCheckButtonKind, call.text(1), order, 0, found);
  if (status.failed()) return status;
  result = outcomeValue(found, true);
  return Status::ok();
}

namespace {
constexpr FamilyEntry kRows[] = {
    {BuiltinId::Clkitem, clickItem},
    {BuiltinId::Chkbtn, checkButton},
};
}  // namespace

const FamilyDescriptor kControlsFamily = {kRows};

}  // namespace vorn::builtins::controls
