#include "builtins/controls/control_text_family.h"
#include "builtins/controls/control_text_system.h"
#include "builtins/windows/program_windows.h"
#include "builtins/windows/window_activation.h"
#include "builtins/windows/window_ids.h"

namespace vorn::builtins::controls {

namespace {

// The accessibility searches (MSAA and UI Automation) come with the
// accessibility functions; until then they find nothing, which is what
// every caller here does on not found.
constexpr uint32_t kAccessibleKinds = kAccessibleClick | kAccessibleText | kAccessibleEdit;

uintptr_t mainWindow(BuiltinCall& call) {
  return windows::programWindow(call.host().services(), ProgramWindow::Main);
}

Status getItem(BuiltinCall& call, Value& result) {
  call.startResultArray(ResultArray::AllItemList);
  result = Value::integer(0);
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  ItemListing listing;
  listing.kinds = static_cast<uint32_t>(call.integer(1)) & ~kAccessibleKinds;
  listing.order = call.integer(2);
  listing.column = call.integer(3);
  listing.enabledOnly = call.integer(4) != 0;
  const std::vector<Text> items = listItems(window, listing);
  for (const Text& item : items)
    if (Status status = call.appendResult(Value::text(item)); status.failed()) return status;
  result = Value::integer(static_cast<int32_t>(items.size()));
  return Status::ok();
}

Status getStr(BuiltinCall& call, Value& result) {
  result = Value();
  if (call.integer(0) == 0) {
    if (std::optional<Text> text = clipboardText()) result = Value::text(std::move(*text));
    return Status::ok();
  }
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  settle(8);
  const int64_t kind = call.integer(2);
  if (kind >= kTextAccessibleEdit) return Status::ok();  // the accessibility reader finds nothing yet
  if (std::optional<Text> text = controlText(window, call.integer(1), kind, call.integer(3) != 0))
    result = Value::text(std::move(*text));
  return Status::ok();
}

Status sendStr(BuiltinCall& call, Value& result) {
  result = Value();
  if (call.integer(0) == 0) {
    setClipboardText(call.text(1));
    return Status::ok();
  }
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window || call.integer(4) != 0) return Status::ok();  // the accessibility writer: nothing yet
  const int64_t order = call.integer(2);
  if (!sendControlText(window, call.text(1), order, call.integer(3), mainWindow(call)) && order == 0)
    windows::activateWindow(window, windows::Activation::Normal, mainWindow(call));
  return Status::ok();
}

int64_t sliderOrder(BuiltinCall& call, size_t at) { return call.given(at) ? call.integer(at) : 1; }

Status getSlider(BuiltinCall& call, Value& result) {
  result = Value::integer(static_cast<int32_t>(kErrorValue));
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  if (call.integer(3) != 0) windows::activateWindow(window, windows::Activation::Normal, mainWindow(call));
  if (std::optional<SliderFacts> facts = readSlider(window, sliderOrder(call, 1)))
    result = Value::number(static_cast<double>(sliderItem(*facts, call.integer(2))));
  return Status::ok();
}

Status setSliderBody(BuiltinCall& call, Value& result) {
  result = Value::boolean(false);
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  const int64_t order = sliderOrder(call, 2);
  if (call.integer(1) == kGetSlider) {
    if (std::optional<SliderFacts> facts = readSlider(window, order)) result = Value::integer(facts->position);
    return Status::ok();
  }
  result = Value::boolean(setSlider(window, call.integer(1), order, call.integer(3) == 0, mainWindow(call)));
  return Status::ok();
}

Status getCtlHnd(BuiltinCall& call, Value& result) {
  result = Value::integer(0);
  const uintptr_t window = windowOfIdOrHandle(call.integer(0));
  if (!window) return Status::ok();
  const Text& name = call.text(1);
  uintptr_t handle = 0;
  if (name == u"__GET_MENU_HND__")
    handle = menuHandle(window);
  else if (name == u"__GET_SYSMENU_HND__")
    handle = systemMenuHandle(window);
  else
    handle = controlByName(window, name, call.integer(2));
  result = Value::number(static_cast<double>(handle));
  return Status::ok();
}

Status getSlctLst(BuiltinCall& call, Value& result) {
  result = Value();
  const uintptr_t window = windowOfId(call.integer(0));
  if (!window) return Status::ok();
  if (std::optional<Text> text = selectedEntries(window, call.integer(1), call.integer(2)))
    result = Value::text(std::move(*text));
  return Status::ok();
}

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Getitem, getItem},     {BuiltinId::Getstr, getStr},
    {BuiltinId::Sendstr, sendStr},     {BuiltinId::Getslider, getSlider},
    {BuiltinId::Setslider, setSliderBody}, {BuiltinId::Getctlhnd, getCtlHnd},
    {BuiltinId::Getslctlst, getSlctLst},
};

}  // namespace

const FamilyDescriptor kControlTextFamily = {kRows, nullptr, nullptr};

}  // namespace vorn::builtins::controls
