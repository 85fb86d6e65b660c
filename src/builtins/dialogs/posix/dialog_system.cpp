/*
 * No windows here: each dialog built-in takes its notAvailable path.
 */
#include "builtins/dialogs/dialog_system.h"

namespace vorn::builtins::dialogs {

DialogSystem* dialogSystem() { return nullptr; }

}  // namespace vorn::builtins::dialogs
