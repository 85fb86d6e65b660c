// The dialog built-ins: MSGBOX, INPUT, SLCTBOX, POPUPMENU, FUKIDASI and
// BALLOON. Arguments are read here; the windows are the system's
// (dialog_system.h), always on the main thread.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::dialogs {

extern const FamilyDescriptor kDialogFamily;

}  // namespace vorn::builtins::dialogs
