// The main window's own dialogs: the Load and Save dialogs, the options
// dialog (TFSetset), the About window (TFVER), the button hints and the
// notice shown to a second start while a run goes on.
#pragma once
#include <windows.h>
#include <optional>
#include <vector>
#include "host/main_window_rules.h"
#include "platform/text.h"

namespace vorn::host {

struct LoadChoice {
  Text file;
  Text count;       // "Number of times" as typed
  Text parameters;  // "Parameter" as typed
};
// A shortcut chosen in the dialog is resolved: its target with its
// arguments after a blank; one to a folder opens that folder instead.
std::optional<LoadChoice> showLoadDialog(HWND owner, bool japanese);
// A shortcut file's target and arguments; not resolved when broken.
ShortcutTarget resolveShortcutFile(TextView path);
std::optional<Text> showSaveDialog(HWND owner, bool japanese);
bool saveRecordedLines(TextView file, const std::vector<Text>& lines);

// Modal. True when OK wrote the settings.
bool showOptionsDialog(HWND owner, TextView settingsFile, bool japanese);
void showAboutWindow(HWND owner, bool japanese);
// The version of the program's own version resource, "1.2.3".
Text programVersion();

HWND createHints(HWND owner, const HWND* buttons, const char16_t* const* hints, int count);
void showRunningNotice(TextView text);

// Tab and Enter for an open dialog of ours; true when taken.
bool isDialogMessageForModal(MSG* msg);

}  // namespace vorn::host
