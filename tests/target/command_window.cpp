// The command channel (command_window.h).
#include "command_window.h"
#include "commands.h"
#include "event_log.h"
#include <string>

namespace vorn::target {

bool CommandWindow::open() {
  return registerClass(commandClass) &&
         create(0, commandClass, L"Vorn target commands", WS_OVERLAPPED, RECT{0, 0, 100, 100});
}

// Other messages go to TargetWindow; a copy is refused when its byte count is odd or it claims
// bytes with a null pointer.
LRESULT CommandWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return TargetWindow::onMessage(message, wParam, lParam);
  const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (data.cbData % sizeof(wchar_t) != 0 || (data.cbData && !data.lpData)) {
    eventLog().write("error \"WM_COPYDATA: UTF-16 text expected\"");
    return FALSE;
  }
  std::wstring text(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  if (text.find(L'\0') != std::wstring::npos) {
    eventLog().write("error \"WM_COPYDATA: NUL inside the text\"");
    return FALSE;
  }
  bool allDone = true, any = false;
  size_t start = 0;
  // The test is <= so the piece after a final separator is visited too; CRLF leaves an empty piece
  // between CR and LF, which the blank check skips.
  while (start <= text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (line.find_first_not_of(L" \t") != std::wstring::npos) {
      any = true;
      // runCommand comes first in the && so every line is run even after an earlier one failed.
      allDone = runCommand(utf8(line)) && allDone;
    }
    start = end + 1;
  }
  // With no non-blank line, runCommand is still called once with an empty text and its result is
  // the reply.
  if (!any) allDone = runCommand("");  // logged as an empty command
  return allDone ? TRUE : FALSE;
}

}  // namespace vorn::target
