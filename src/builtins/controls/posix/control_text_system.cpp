// The host build has no windows and no clipboard: nothing is found.
#include "builtins/controls/control_text_system.h"

namespace vorn::builtins::controls {

std::vector<Text> listItems(uintptr_t, const ItemListing&) { return {}; }
std::optional<Text> clipboardText() { return std::nullopt; }
bool setClipboardText(TextView) { return false; }
std::optional<Text> controlText(uintptr_t, int64_t, int64_t, bool) { return std::nullopt; }
bool sendControlText(uintptr_t, TextView, int64_t, int64_t, uintptr_t) { return false; }
std::optional<SliderFacts> readSlider(uintptr_t, int64_t) { return std::nullopt; }
bool setSlider(uintptr_t, int64_t, int64_t, bool, uintptr_t) { return false; }
uintptr_t menuHandle(uintptr_t) { return 0; }
uintptr_t systemMenuHandle(uintptr_t) { return 0; }
uintptr_t controlByName(uintptr_t, TextView, int64_t) { return 0; }
std::optional<Text> selectedEntries(uintptr_t, int64_t, int64_t) { return std::nullopt; }
void settle(int32_t) {}

}  // namespace vorn::builtins::controls
