/*
 * Beeps, then shows the text in a modal box captioned "VORN" with an exclamation icon and an OK
 * button, brought to the foreground.
 */
#include "ui/win32/program_message.h"
#include "platform/win32/wide.h"

namespace vorn::ui::win32 {

void showProgramMessage(HWND owner, TextView text) {
  MessageBeep(MB_OK);
  MessageBoxW(owner, platform::toWide(text).c_str(), L"VORN", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

}  // namespace vorn::ui::win32
