// The message box (TUmsgDlg_vorn) and the input box (TUinpBox_vorn).
#pragma once
#include "builtins/dialogs/dialog_system.h"

namespace vorn::builtins::dialogs::win32 {

int32_t showMessageBox(const RunServices& run, const MessageRequest& request);
std::optional<Text> showInputBox(const RunServices& run, const InputRequest& request);

}  // namespace vorn::builtins::dialogs::win32
