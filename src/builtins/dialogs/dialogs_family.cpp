/*
 * Reads the arguments of the dialog built-ins, builds the request each one hands to the
 * DialogSystem, and turns the answer into the script's value. Each built-in first looks for a
 * system and takes its notAvailable path when there is none. MSGBOX, INPUT and SLCTBOX run their
 * form on the main thread through withDialogOpen, which lifts the input lock while the dialog is
 * open. POPUPMENU and the balloon run on the main thread directly. The end hooks clear a finished
 * thread's balloon, and at the run's end every balloon and the menu.
 */
#include "builtins/dialogs/dialogs_family.h"
#include <algorithm>
#include <cmath>
#include "builtins/argument_text.h"
#include "builtins/builtin_messages.h"
#include "builtins/dialogs/dialog_messages.h"
#include "builtins/dialogs/dialog_system.h"
#include "builtins/families.h"
#include "builtins/input/input_lock.h"
#include "builtins/input/input_state.h"
#include "platform/main_thread.h"
#include "platform/scope_guard.h"
#include "values/convert.h"

namespace vorn::builtins::dialogs {

namespace {

// Script integers are 64-bit, so a coordinate past the int32 range is pinned to the nearest edge
// rather than wrapped: for example, 5000000000 becomes 2147483647.
int32_t coordinate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// An argument left empty between commas counts as omitted.
bool present(BuiltinCall& call, size_t i) { return call.given(i) && !call.text(i).empty(); }

// Both x and y must be present. A lone x, or a y without an x, gives no position at all, which
// placeDialog treats as omitted.
std::optional<DialogPoint> pointAt(BuiltinCall& call, size_t first) {
  if (!present(call, first) || !present(call, first + 1)) return std::nullopt;
  return DialogPoint{coordinate(call.integer(first)), coordinate(call.integer(first + 1))};
}

// The input lock is lifted while a dialog is open, as during a pause.
template <typename Work>
void withDialogOpen(Work&& work) {
  input::suspendInputLock();
  // The guard resumes the lock however runOnMainThread returns, even by an exception, so the lock
  // is never left lifted after the dialog.
  platform::ScopeGuard resume([] { input::resumeInputLock(); });
  // The call waits for the work, so locals the lambdas capture by reference stay alive while the
  // form reads and writes them.
  platform::runOnMainThread(work);
}

// Arguments in order: message, button flags, x, y, focus, links. The message is cut here to 64000
// characters plus "...", so the form never gets more.
Status messageBox(BuiltinCall& call, Value& result) {
  DialogSystem* system = dialogSystem();
  if (!system) return notAvailable(call, result);
  MessageRequest request;
  request.message = cutMessage(call.text(0));
  request.buttons = call.integer(1);
  request.at = pointAt(call, 2);
  request.focus = call.integer(4);
  request.links = call.integer(5) != 0;
  const RunServices& run = call.host().services();
  int32_t pressed = 0;
  withDialogOpen([&] { pressed = system->messageBox(run, request); });
  result = Value::integer(pressed);
  return Status::ok();
}

// A cancelled box gives an empty text. Otherwise inputResult makes a numeric entry a narrow
// string.
Status inputBox(BuiltinCall& call, Value& result) {
  DialogSystem* system = dialogSystem();
  if (!system) return notAvailable(call, result);
  InputRequest request;
  request.message = call.text(0);
  request.initial = call.text(1);
  // count() is checked first, so a two-argument call never reads argument 2. Any nonzero value
  // makes the entry a password.
  request.password = call.count() >= 3 && call.integer(2) != 0;
  request.at = pointAt(call, 3);
  const RunServices& run = call.host().services();
  std::optional<Text> entered;
  withDialogOpen([&] { entered = system->inputBox(run, request); });
  result = entered ? inputResult(std::move(*entered)) : Value::text(Text());
  return Status::ok();
}

// Arguments 3 and 4 are x and y when both are numbers by kind; otherwise
// the message and the first item.
Status selectBox(BuiltinCall& call, Value& result) {
  DialogSystem* system = dialogSystem();
  if (!system) return notAvailable(call, result);
  SelectRequest request;
  request.flags = call.integer(0);
  request.timeoutSeconds = call.integer(1);
  Value third;
  // The third argument is evaluated, not read as text, so that its kind can be tested. A failed
  // evaluation ends the call with a silent status and no dialog.
  if (!call.host().evaluate(call.text(2), third)) return Status::silent();
  size_t itemsFrom = 3;
  bool placed = false;
  // Example: SLCTBOX(1, 0, 100, 200, "Pick", items) places the box at (100, 200), takes the
  // message from argument 4 and the items from argument 5. SLCTBOX(1, 0, 100, "a") has a text
  // fourth argument, so "100" becomes the message and the items start at argument 3.
  if (third.isNumberKind() && call.given(3)) {
    Value fourth;
    if (!call.host().evaluate(call.text(3), fourth)) return Status::silent();
    if (fourth.isNumberKind()) {
      double x = 0, y = 0;
      // A NaN position counts as 0: casting it to an integer is undefined.
      if (!toNumber(third, x) || std::isnan(x)) x = 0;
      if (!toNumber(fourth, y) || std::isnan(y)) y = 0;
      // Clamping to ±2e9 keeps the double inside int64 before the cast. 2e9 also lies inside
      // int32, so coordinate never has to cut further.
      request.at = DialogPoint{coordinate(static_cast<int64_t>(std::clamp(x, -2.0e9, 2.0e9))),
                               coordinate(static_cast<int64_t>(std::clamp(y, -2.0e9, 2.0e9)))};
      placed = true;
      itemsFrom = 5;
    }
  }
  if (placed) {
    Value message;
    if (call.given(4) && !call.host().evaluate(call.text(4), message)) return Status::silent();
    request.message = listItemText(message);
  } else {
    request.message = listItemText(third);
  }
  std::vector<Text> items;
  if (call.given(itemsFrom))
    if (Status s = call.list(itemsFrom, items); s.failed()) return s;
  // Empty items are dropped before the count is cut, so indexes and bits in the result count only
  // the non-empty items, in their given order.
  std::erase_if(items, [](const Text& item) { return item.empty(); });
  items.resize(keptSelectItems(request.flags, items.size()));
  request.items = std::move(items);
  const RunServices& run = call.host().services();
  SelectAnswer answer;
  withDialogOpen([&] { answer = system->selectBox(run, request); });
  // The result is built from request.items, the same kept list the form showed, so the chosen
  // indexes line up with the item texts.
  result = selectResult(request.flags, answer.end, answer.chosen, request.items);
  return Status::ok();
}

Status popupMenu(BuiltinCall& call, Value& result) {
  DialogSystem* system = dialogSystem();
  if (!system) return notAvailable(call, result);
  // One popup menu or simulated shortcut at a time across script threads.
  const auto entered = input::enterSection(input::shortcutSection());
  std::vector<Text> items;
  if (Status s = call.list(0, items); s.failed()) return s;
  std::optional<DialogPoint> at;
  if (present(call, 1) && present(call, 2)) at = DialogPoint{coordinate(call.integer(1)), coordinate(call.integer(2))};
  const Text definition = joinMenuItems(items);
  MenuDefinition menu;
  int32_t chosen = kMenuFailed;
  // An empty list, or a definition parseMenuDefinition rejects, skips the menu and leaves
  // kMenuFailed, the same value the system gives when it cannot show the menu.
  if (!items.empty() && parseMenuDefinition(definition, call.host().keepPlainSpecialChars(), menu)) {
    const RunServices& run = call.host().services();
    platform::runOnMainThread([&] { chosen = system->popupMenu(run, definition, menu, at); });
  }
  // The failure is reported, but the call still succeeds, so the script gets -999999 and goes on.
  if (chosen == kMenuFailed) {
    result = Value::integer(kMenuFailed);
    call.host().report(dialogMessage(DialogMessage::MenuParameterError));
    return Status::ok();
  }
  result = Value::integer(chosen);
  return Status::ok();
}

// Arguments in order: message, x, y, direction, font size, font name, text colour, background
// colour, transparency, quality. The balloon belongs to the calling thread's slot.
Status balloon(BuiltinCall& call, Value& result) {
  DialogSystem* system = dialogSystem();
  if (!system) return notAvailable(call, result);
  BalloonRequest request;
  request.message = call.text(0);
  request.x = coordinate(call.integer(1));
  request.y = coordinate(call.integer(2));
  request.look.direction = call.integer(3);
  request.look.fontSize = call.integer(4);
  request.look.fontName = call.text(5);
  request.look.textColour = call.integer(6);
  request.look.backColour = call.integer(7);
  request.look.transparency = call.integer(8);
  request.look.quality = call.integer(9);
  const RunServices& run = call.host().services();
  const int32_t slot = call.threadSlot();
  platform::runOnMainThread([&] { system->balloon(run, slot, request); });
  return Status::ok();
}

// Posted, not waited for: the main thread may be waiting for this thread
// to end. Work queued earlier runs first, so a later thread in the same
// slot gets its own balloon after this one is gone.
void endThread(int32_t slot) {
  // system and slot are captured by value because the lambda runs after this function has
  // returned.
  if (DialogSystem* system = dialogSystem()) platform::postToMainThread([system, slot] { system->endThread(slot); });
}

void endRun() {
  // Unlike endThread, this waits, so the balloons and the menu are gone before the run's end goes
  // on.
  if (DialogSystem* system = dialogSystem()) platform::runOnMainThread([&] { system->endRun(); });
}

// FUKIDASI and BALLOON share one body, so the two names behave alike.
constexpr FamilyEntry kRows[] = {
    {BuiltinId::Msgbox, messageBox}, {BuiltinId::Input, inputBox},  {BuiltinId::Slctbox, selectBox},
    {BuiltinId::Popupmenu, popupMenu}, {BuiltinId::Fukidasi, balloon}, {BuiltinId::Balloon, balloon},
};

}  // namespace

const FamilyDescriptor kDialogFamily = {kRows, nullptr, endRun, endThread};

}  // namespace vorn::builtins::dialogs
