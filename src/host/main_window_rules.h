// The main window's rules without a window: which button acts in which
// state, the keys that press them, the tool menu's entries, what each of the
// program's own messages asks for, the wait for a hot key's release, the
// stop hot key handed between instances, the Load dialog's fields and the
// handling of a dropped file. src/host/win32/main_window.cpp carries them out.
#pragma once
#include <functional>
#include <optional>
#include <vector>
#include "platform/text.h"
#include "settings/hot_key_table.h"
#include "values/run_control.h"

namespace vorn::host {

enum class MainButton { Load, Save, Play, Rec, Tool };

// Enabled buttons. Save and Play start disabled; Rec is off for good when
// the recorder library lacks what it needs.
class MainButtons {
 public:
  explicit MainButtons(bool recorderAvailable) : recorderAvailable_(recorderAvailable) {}
  void scriptLoaded() { play_ = true, save_ = false; }
  void recordingStarted() { play_ = true, save_ = true; }
  bool enabled(MainButton button) const;
  // Whether pressing `button` (click, key or hot key) does anything in
  // `state`: nothing acts during a run or pause; Play also not while
  // recording.
  bool acts(MainButton button, StopWindowState state) const;

 private:
  bool recorderAvailable_;
  bool play_ = false;
  bool save_ = false;
};

// L, S, P, R and O in either case while the window has the keyboard.
std::optional<MainButton> buttonForKey(char16_t key);

// The application title (taskbar) for a main caption set from a file name
// or the recording text.
Text applicationTitle(TextView caption);

// The main caption while paused, and the recording caption.
Text pausedCaption(TextView caption, bool japanese);
Text recordingCaption(bool japanese);

// ---- Tool menu ---------------------------------------------------------

enum class ToolCommand {
  LaunchMenu,         // submenu: the launch menu entries and its setup
  LaunchMenuSetup,    // "Setting LaunchMenu..." inside that submenu
  Tray,               // into or out of the tray
  Options,
  SettingsFolder,     // explorer on the settings file
  Help,
  About,
  Exit,
};

struct ToolMenuItem {
  std::optional<ToolCommand> command;  // nothing: a separator
  Text caption;
};

// The tool menu in order. In the tray the launch menu entry and the
// separator below it go: a left click on the icon opens that menu.
std::vector<ToolMenuItem> toolMenu(bool japanese, bool inTray);
Text launchMenuSetupCaption(bool japanese);
// The menu command number of an entry (the menu's WM_COMMAND id) and back.
unsigned toolCommandId(ToolCommand command);
std::optional<ToolCommand> toolCommandFromId(unsigned id);

// The window menu's entry that replaces Minimize (command 10).
inline constexpr unsigned kMinimizeEntryId = 10;
Text minimizeEntryCaption(bool japanese);

// ---- The program's own messages ----------------------------------------

enum MainMessage : unsigned {
  kStartScriptMessage = 0x8002,   // start-up: load the script request and play
  kTrayIconMessage = 0x8006,      // the tray icon's mouse messages
  kGoToTrayMessage = 0x8008,
  kHandOverMessage = 0x800A,      // another starter left a SetFile (wParam 1 run, 3 load)
  kLoadScheduleMessage = 0x800C,  // the schedule and the launch menu
  kStopKeyOfferMessage = 0x8050,  // a run elsewhere gave the stop hot key up
  kAnotherStartMessage = 0x8055,  // a second plain start
};

enum class MainAction {
  None,
  StartScript,
  PopLaunchMenu,    // at the cursor
  LeaveTray,
  PopToolMenu,      // at the cursor
  GoToTray,
  LoadHandedOver,   // read SetFile, load it
  RunHandedOver,    // read SetFile, load it and play it
  LoadSchedule,
  OfferedStopKey,
  AnotherStart,
};

struct MessageFacts {
  StopWindowState state = StopWindowState::Idle;
  bool interactive = true;  // run modes 0, 1 and 3
};

// What a message of the table asks for; None for any other message and for
// one the current facts make the window ignore.
MainAction mainMessageAction(unsigned message, uintptr_t wParam, intptr_t lParam,
                             const MessageFacts& facts);

// ---- Hot keys ----------------------------------------------------------

// Virtual keys the wait watches: the hot key's own key and each modifier of
// its combination (Win as either Windows key).
std::vector<std::vector<unsigned>> releaseKeys(settings::HotKey hotKey);

// Waits until the hot key's key and modifiers are up: a first 50 ms, then
// up to 61 rounds of 50 ms. False when they were still down at the end.
bool waitForRelease(settings::HotKey hotKey, const std::function<bool(unsigned)>& keyDown,
                    const std::function<void(unsigned)>& sleepMs);

// The stop hot key was offered back by a run that ended elsewhere. True
// when this instance should register it again: its own run or recording is
// active, it holds or failed to take the key, and the combination matches.
struct StopKeyHold {
  bool active = false;            // a run or recording here
  bool registered = false;
  bool registrationFailed = false;
  settings::HotKey key;
};
bool reclaimStopKey(const StopKeyHold& hold, settings::HotKey offered);

// ---- Load and drop -----------------------------------------------------

// The Load dialog's "Number of times": not a number or below 1 gives 1,
// above 1,000,000,000 gives that.
int loadRunCount(TextView field);

// The specification the Load dialog builds: the file, a blank and the
// parameter text when given, " -R" and the count when above 1.
Text loadedSpecification(TextView file, TextView parameters, int count);

struct ShortcutTarget {
  Text target;
  Text arguments;
  bool resolved = false;
};

struct DropResult {
  Text specification;  // to load and play; empty when `error` says why not
  Text error;          // for the message box; empty when nothing to say
};

// A drop of `paths` (first one counts). A shortcut (.lnk) is resolved by
// `resolve` and its arguments kept; anything that is not a .vrn file is
// refused.
DropResult droppedFile(const std::vector<Text>& paths,
                       const std::function<ShortcutTarget(TextView)>& resolve, bool japanese);

bool endsWithNoCase(TextView text, TextView end);

}  // namespace vorn::host
