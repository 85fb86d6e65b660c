// The select box (TUslctBox_vorn): buttons, check boxes, radio buttons, a
// drop-down list or a list box in a scroll box, the OK panel and the
// timeout bar.
#pragma once
#include "builtins/dialogs/dialog_system.h"

namespace vorn::builtins::dialogs::win32 {

SelectAnswer showSelectBox(const RunServices& run, const SelectRequest& request);

}  // namespace vorn::builtins::dialogs::win32
