// The host build has no windows: the API search finds nothing.
#include "builtins/controls/item_search.h"

namespace vorn::builtins::controls {

std::optional<int64_t> apiItemSearch(const ItemSearch&) { return std::nullopt; }

}  // namespace vorn::builtins::controls
