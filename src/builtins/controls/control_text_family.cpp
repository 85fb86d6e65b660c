/*
 * Implements GETITEM, GETSTR, SENDSTR, GETSLIDER, SETSLIDER, GETCTLHND and GETSLCTLST, registered
 * through kRows as kControlTextFamily. Each body sets its neutral result first, so every early
 * return leaves that value. It then resolves the script's window id and tries the message-based
 * readers and writers and the UI Automation helpers in an order set by whether the window prefers
 * UI Automation. Slider lookups go through searchControl, so the item functions' search order
 * decides when the API handling or UI Automation answers.
 */
#include "builtins/controls/control_text_family.h"
#include "builtins/controls/accessibility_seams.h"
#include "builtins/controls/control_input.h"
#include "builtins/controls/control_text_system.h"
#include "builtins/controls/which_control.h"
#include "builtins/windows/program_windows.h"
#include "builtins/windows/window_activation.h"
#include "builtins/windows/window_ids.h"

namespace vorn::builtins::controls {

namespace {

// The accessibility searches (MSAA and UI Automation) come with the
// accessibility functions; until then they find nothing, which is what
// every caller here does on not found.
constexpr uint32_t kAccessibleKinds = kAccessibleClick | kAccessibleText | kAccessibleEdit;

// UI Automation's listing, reader, writer and selection reader for the
// windows that prefer it, and its links; the accessibility functions fill
// them in.
std::vector<Text> uiaItems(uintptr_t, uint32_t, bool linksOnly) { (void)linksOnly; return {}; }
std::optional<Text> uiaText(uintptr_t, int64_t, int64_t) { return std::nullopt; }
std::optional<Text> uiaSelection(uintptr_t, int64_t) { return std::nullopt; }
void uiaSendText(uintptr_t, TextView, int64_t) {}

// The window's search facts are read again on each call; the listing, text and selection functions
// branch on this.
bool prefersUia(uintptr_t window) { return windowSearchFacts(window).prefersUia; }

// The running program's main window, passed on to every activation and to the message writers.
uintptr_t mainWindow(BuiltinCall& call) {
  return windows::programWindow(call.host().services(), ProgramWindow::Main);
}

Status getItem(BuiltinCall& call, Value& result) {
  // The result array is started before the window is checked, so a missing window still leaves an
  // empty list and a count of 0.
  call.startResultArray(ResultArray::AllItemList);
  result = Value::integer(0);
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  ItemListing listing;
  const uint32_t asked = static_cast<uint32_t>(call.integer(1));
  // The accessible bits are stripped before listing, so listItems and uiaItems see only the
  // remaining kinds.
  listing.kinds = asked & ~kAccessibleKinds;
  // The accessible kinds read the window's face: it comes forward first.
  if ((asked & kAccessibleKinds) && !(asked & kBackground))
    windows::activateWindow(window, windows::Activation::Normal, mainWindow(call));
  listing.order = call.integer(2);
  listing.column = call.integer(3);
  listing.enabledOnly = call.integer(4) != 0;
  std::vector<Text> items;
  // UI Automation goes first here. The message listing is used only when that returned nothing and
  // statics alone were asked for.
  if (prefersUia(window)) {
    items = uiaItems(window, listing.kinds, false);
    if (items.empty() && listing.kinds == kStatics) items = listItems(window, listing);
  } else {
    items = listItems(window, listing);
    // Otherwise the message listing goes first. UI Automation fills in only an empty result, and
    // with kLinks its link list is appended after the message items.
    if (items.empty()) {
      items = uiaItems(window, listing.kinds, false);
    } else if (listing.kinds & kLinks) {
      std::vector<Text> links = uiaItems(window, kLinks, true);
      items.insert(items.end(), links.begin(), links.end());
    }
  }
  // An append failure is returned at once, so the result stays 0 instead of a partial count.
  for (const Text& item : items)
    if (Status status = call.appendResult(Value::text(item)); status.failed()) return status;
  result = Value::integer(static_cast<int32_t>(items.size()));
  return Status::ok();
}

Status getStr(BuiltinCall& call, Value& result) {
  result = Value();
  // Window id 0 reads the clipboard instead of a window.
  if (call.integer(0) == 0) {
    if (std::optional<Text> text = clipboardText()) result = Value::text(std::move(*text));
    return Status::ok();
  }
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  settle(8);
  const int64_t kind = call.integer(2);
  // Kinds from kTextAccessibleEdit up only activate the window, and only when the order is 0; the
  // result stays EMPTY.
  if (kind >= kTextAccessibleEdit) {  // the accessibility reader finds nothing yet
    if (call.integer(1) == 0) windows::activateWindow(window, windows::Activation::Normal, mainWindow(call));
    return Status::ok();
  }
  const int64_t order = call.integer(1);
  std::optional<Text> text;
  // Same preference rule as getItem. For UI Automation windows only the static kind falls back to
  // the message reader.
  if (prefersUia(window)) {
    text = uiaText(window, order, kind);
    if (!text && kind == kTextStatic) text = controlText(window, order, kind, call.integer(3) != 0);
  } else {
    text = controlText(window, order, kind, call.integer(3) != 0);
    if (!text) text = uiaText(window, order, kind);
  }
  if (text) result = Value::text(std::move(*text));
  return Status::ok();
}

Status sendStr(BuiltinCall& call, Value& result) {
  result = Value();
  // Id 0 writes the text to the clipboard, whatever the other arguments are.
  if (call.integer(0) == 0) {
    setClipboardText(call.text(1));
    return Status::ok();
  }
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  // A nonzero fifth argument only activates the window, and only for an order of 0 or below;
  // nothing is written.
  if (call.integer(4) != 0) {  // the accessibility writer finds nothing yet
    if (call.integer(2) <= 0) windows::activateWindow(window, windows::Activation::Normal, mainWindow(call));
    return Status::ok();
  }
  const int64_t order = call.integer(2);
  // Windows that prefer UI Automation get no message-based attempt at all.
  if (prefersUia(window)) {
    uiaSendText(window, call.text(1), order);
    return Status::ok();
  }
  // When the message writer reports failure, the window is activated for order 0 and the text goes
  // to UI Automation instead.
  if (!sendControlText(window, call.text(1), order, call.integer(3), mainWindow(call))) {
    if (order == 0) windows::activateWindow(window, windows::Activation::Normal, mainWindow(call));
    uiaSendText(window, call.text(1), order);
  }
  return Status::ok();
}

// A missing order argument means the first slider.
int64_t sliderOrder(BuiltinCall& call, size_t at) { return call.given(at) ? call.integer(at) : 1; }

// The slider search through the item functions' order: the API handling,
// UI Automation where that order asks for it, never MSAA.
std::optional<int64_t> searchSlider(uintptr_t window, bool activate, int64_t order, int64_t argument,
                                    const std::function<std::optional<int64_t>()>& api) {
  // The same kind goes both to searchControl and into the UI Automation request.
  const uint32_t kind = activate ? kSliderKind : kSliderBackgroundKind;
  return searchControl(kind, windowSearchFacts(window), [&](ControlSearch which) -> std::optional<int64_t> {
    // Any other step, MSAA included, answers nothing, so searchControl goes on to its next step.
    if (which == ControlSearch::Api) return api();
    if (which == ControlSearch::Uia) return uiaItemSearch(ItemRequest{window, kind, TextView(), order, argument});
    return std::nullopt;
  });
}

Status getSlider(BuiltinCall& call, Value& result) {
  // Starts as kErrorValue, so a missing window or a failed search reads -999999.
  result = Value::integer(static_cast<int32_t>(kErrorValue));
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  const bool activate = call.integer(3) != 0;
  if (activate) windows::activateWindow(window, windows::Activation::Normal, mainWindow(call));
  const int64_t order = sliderOrder(call, 1), item = call.integer(2);
  // An unknown item is still a found value: sliderItem returns kErrorValue, which comes back as
  // that number rather than as not found.
  const std::optional<int64_t> value = searchSlider(window, activate, order, item, [&]() -> std::optional<int64_t> {
    const std::optional<SliderFacts> facts = readSlider(window, order);
    if (!facts) return std::nullopt;
    return sliderItem(*facts, item);
  });
  if (value) result = Value::number(static_cast<double>(*value));
  return Status::ok();
}

Status setSliderBody(BuiltinCall& call, Value& result) {
  result = Value::boolean(false);
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  const int64_t order = sliderOrder(call, 2), value = call.integer(1);
  const bool activate = call.integer(3) != 0;
  // The kGetSlider value turns SETSLIDER into a read of the position; any other value is set.
  const bool reading = value == kGetSlider;
  const std::optional<int64_t> found = searchSlider(window, activate, order, value, [&]() -> std::optional<int64_t> {
    if (reading) {
      const std::optional<SliderFacts> facts = readSlider(window, order);
      if (!facts) return std::nullopt;
      return facts->position;
    }
    // The background flag is the inverse of activate. A failed set gives not found, so the result
    // stays false.
    if (!setSlider(window, value, order, !activate, mainWindow(call))) return std::nullopt;
    return 1;
  });
  // A read returns the position as a number; a successful set returns true.
  if (found) result = reading ? Value::number(static_cast<double>(*found)) : Value::boolean(true);
  return Status::ok();
}

Status getCtlHnd(BuiltinCall& call, Value& result) {
  result = Value::integer(0);
  // Unlike the other functions here, this one resolves through windowOfIdOrHandle.
  const uintptr_t window = windowOfIdOrHandle(call.integer(0));
  if (!window) return Status::ok();
  const Text& name = call.text(1);
  uintptr_t handle = 0;
  // Two reserved names ask for the menu or the system menu handle; any other name is looked up as
  // a control, with the third argument passed along.
  if (name == u"__GET_MENU_HND__")
    handle = menuHandle(window);
  else if (name == u"__GET_SYSMENU_HND__")
    handle = systemMenuHandle(window);
  else
    handle = controlByName(window, name, call.integer(2));
  // Returned as a number, 0 when nothing was found.
  result = Value::number(static_cast<double>(handle));
  return Status::ok();
}

Status getSlctLst(BuiltinCall& call, Value& result) {
  result = Value();
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  // There is no fallback between the two readers: each window uses only the reader its preference
  // picks.
  std::optional<Text> text = prefersUia(window) ? uiaSelection(window, call.integer(1))
                                                : selectedEntries(window, call.integer(1), call.integer(2));
  if (text) result = Value::text(std::move(*text));
  return Status::ok();
}

// Each builtin id mapped to its body; the descriptor's other two slots are null.
constexpr FamilyEntry kRows[] = {
    {BuiltinId::Getitem, getItem},     {BuiltinId::Getstr, getStr},
    {BuiltinId::Sendstr, sendStr},     {BuiltinId::Getslider, getSlider},
    {BuiltinId::Setslider, setSliderBody}, {BuiltinId::Getctlhnd, getCtlHnd},
    {BuiltinId::Getslctlst, getSlctLst},
};

}  // namespace

const FamilyDescriptor kControlTextFamily = {kRows, nullptr, nullptr};

}  // namespace vorn::builtins::controls
