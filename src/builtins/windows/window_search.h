// The title/class search as other families and EXEC use it: one attempt,
// no waiting.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include "builtins/run_services.h"
#include "platform/text.h"

namespace vorn::builtins::windows {

// The top-level window the title (and class prefix) name, and within it the
// child window `childTitle` names when one is given; 0 for none.
// Titles and class are compared upper-cased. `stop` ends the enumeration.
uintptr_t searchWindow(TextView title, TextView cls, std::optional<TextView> childTitle, const RunServices& services,
                       const std::function<bool()>& stop);

// The first visible top-level window of a process; 0 for none.
uintptr_t findVisibleWindowOfProcess(uint32_t process, const RunServices& services);

}  // namespace vorn::builtins::windows
