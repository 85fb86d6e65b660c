// The script message box (form TUmsgDlg_vorn) as the error reporter uses it:
// the text and an OK button, modal, above every window. Registered under the
// form's name so tools find it by class.
#pragma once
#include <windows.h>
#include "platform/text.h"

namespace vorn::ui::win32 {

inline constexpr wchar_t kScriptMessageBoxClass[] = L"TUmsgDlg_vorn";

// Returns when OK, Enter, Esc or the close box ends it. A quit message that
// arrives meanwhile ends it too and is kept for the program's message loop.
void showScriptMessage(HWND owner, TextView caption, TextView text);

}  // namespace vorn::ui::win32
