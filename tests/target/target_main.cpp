// vorn_target: the program end-to-end tests drive. It opens windows on
// command and logs what happens to them (tests/target/README.md).
//   vorn_target [--log PATH] [COMMAND]...
// Each argument after the options is one command. Exit code 0, or 2 for a
// bad command line or a log that cannot be opened.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include "command_window.h"
#include "command_words.h"
#include "commands.h"
#include "controls_page.h"
#include "event_log.h"
#include "hang_window.h"
#include <string>
#include <vector>

namespace {

using namespace vorn::target;

struct Arguments {
  std::wstring log;
  std::vector<std::wstring> commands;
};

bool readArguments(Arguments& arguments) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) return false;
  bool good = true;
  for (int i = 1; i < count; ++i) {
    std::wstring word = words[i];
    if (word == L"--log" && i + 1 < count) arguments.log = words[++i];
    else if (word.rfind(L"--", 0) == 0) good = false;
    else arguments.commands.push_back(word);
  }
  LocalFree(words);
  return good;
}

// Keys of a controls window go through IsDialogMessage, as a dialog's do.
bool dialogKey(MSG& msg) {
  if (!msg.hwnd) return false;
  HWND top = GetAncestor(msg.hwnd, GA_ROOT);
  return top && isControlsWindow(top) && IsDialogMessageW(top, &msg);
}

int run(const Arguments& arguments) {
  INITCOMMONCONTROLSEX controls = {sizeof controls,
                                   ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                       ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                       ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES |
                                       ICC_USEREX_CLASSES};
  InitCommonControlsEx(&controls);
  CommandWindow commands;
  if (!commands.open()) {
    eventLog().write("error \"the command window could not be created\"");
    return 1;
  }
  eventLog().write("start pid=" + std::to_string(GetCurrentProcessId()));
  for (const std::wstring& command : arguments.commands) runCommand(utf8(command));
  eventLog().write("ready");
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (dialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  openWindows().closeAll();
  hangWindow().close();
  return int(msg.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Arguments arguments;
  if (!readArguments(arguments)) return 2;
  if (!arguments.log.empty() && !eventLog().open(arguments.log)) return 2;
  // OLE drop targets need OLE on the thread that owns their windows.
  if (FAILED(OleInitialize(nullptr))) {
    eventLog().write("error \"OleInitialize failed\"");
    return 1;
  }
  int code = run(arguments);
  OleUninitialize();
  eventLog().write("exit code=" + std::to_string(code));
  return code;
}
