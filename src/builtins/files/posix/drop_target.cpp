// The host build has no windows: nothing can take a drop.
#include "builtins/files/drop_file.h"

namespace vorn::builtins::files {

uintptr_t dropTargetWindow(uintptr_t) { return 0; }
Text dropOnWindow(uintptr_t, const DropRequest&, uintptr_t) { return {}; }

}  // namespace vorn::builtins::files
