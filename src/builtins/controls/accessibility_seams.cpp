// No accessibility search yet: each finds nothing.
#include "builtins/controls/accessibility_seams.h"

namespace vorn::builtins::controls {

// Each search and state query returns std::nullopt whatever the request.
std::optional<int64_t> uiaItemSearch(const ItemRequest&) { return std::nullopt; }
std::optional<int64_t> msaaItemSearch(const ItemRequest&) { return std::nullopt; }
std::optional<int64_t> msaaCheckState(uintptr_t, TextView, int64_t, int64_t) { return std::nullopt; }
std::optional<int32_t> msaaButtonState(uintptr_t) { return std::nullopt; }
// The default action is never performed, so false is returned for any handle.
bool msaaDefaultAction(uintptr_t) { return false; }

}  // namespace vorn::builtins::controls
