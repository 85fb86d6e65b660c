// The DLL family's run hooks: a run starts with no DLL of an earlier one
// loaded and lets go of what it loaded.
#include "builtins/dispatch.h"
#include "builtins/dll/dll_call.h"

namespace vorn::dll {

const builtins::FamilyDescriptor kDllFamily = {{}, beginDllRun, endDllRun};

}  // namespace vorn::dll
