// Where the item functions ask UI Automation and MSAA. Nothing answers yet:
// every search here finds nothing, so the order in which_control.h falls
// through to "not found". The accessibility functions fill these in.
#pragma once
#include <cstdint>
#include <optional>
#include "platform/text.h"

namespace vorn::builtins::controls {

// One item search as CLKITEM (and the slider functions) pass it on.
struct ItemRequest {
  uintptr_t window = 0;
  uint32_t kind = 0;       // normalised kind and option bits
  TextView name;
  int64_t order = 0;       // as the script gave it (negative: disabled too)
  int64_t argument = 1;    // the check argument, or a slider's value
};

// Finds and operates the item; what it gives as item_search.h's
// apiItemSearch does (kFoundTrue or a state).
std::optional<int64_t> uiaItemSearch(const ItemRequest& request);
std::optional<int64_t> msaaItemSearch(const ItemRequest& request);
// CHKBTN's accessibility modes: the state of the named item.
std::optional<int64_t> msaaCheckState(uintptr_t window, TextView name, int64_t order, int64_t mode);
// A WinForms button's state and default action, which its messages do not
// give; none / false when MSAA cannot tell.
std::optional<int32_t> msaaButtonState(uintptr_t button);
bool msaaDefaultAction(uintptr_t button);

}  // namespace vorn::builtins::controls
