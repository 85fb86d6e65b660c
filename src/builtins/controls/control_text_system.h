// What the listing, text and slider functions ask of the system. The
// Windows build reads and moves real controls (win32/); the host build has
// no windows, so everything reads as not found (posix/).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "builtins/controls/control_text_rules.h"
#include "platform/text.h"

namespace vorn::builtins::controls {

// GETITEM's API listing of `kinds` (ITM_ bits) in the window.
struct ItemListing {
  uint32_t kinds = 0;
  int64_t order = 0;
  int64_t column = 0;
  bool enabledOnly = false;
};
std::vector<Text> listItems(uintptr_t window, const ItemListing& listing);

// The clipboard's text, retried while another program holds it; none when
// it has no text or stays busy.
std::optional<Text> clipboardText();
bool setClipboardText(TextView text);

// GETSTR's API reader; none when no control was found.
std::optional<Text> controlText(uintptr_t window, int64_t order, int64_t kind, bool mouseMove);

// SENDSTR's API writer; false when no control was found.
bool sendControlText(uintptr_t window, TextView text, int64_t order, int64_t mode, uintptr_t programMainWindow);

// The order-th slider of the window; none when there is none.
std::optional<SliderFacts> readSlider(uintptr_t window, int64_t order);
// Moves it to `value`; false when there is no such slider.
bool setSlider(uintptr_t window, int64_t value, int64_t order, bool background, uintptr_t programMainWindow);

// GETCTLHND: the menu handles and controls by caption or class; 0 for none.
uintptr_t menuHandle(uintptr_t window);
uintptr_t systemMenuHandle(uintptr_t window);
uintptr_t controlByName(uintptr_t window, TextView name, int64_t order);

// GETSLCTLST: the selected entries of the order-th list; none when no such control.
std::optional<Text> selectedEntries(uintptr_t window, int64_t order, int64_t column);

// Gives the program's own windows their turn (the pump step).
void settle(int32_t steps);

}  // namespace vorn::builtins::controls
