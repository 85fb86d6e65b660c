// The program's main window (class TUMAIN_VORN): five buttons (Load, Save,
// Play, Rec, Tool), the global hot keys, the tray icon, the tool menu and
// the messages other instances send. Other instances and tools find the
// program by this class.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <deque>
#include <functional>
#include <optional>
#include <vector>
#include "host/command_line.h"
#include "host/hand_over.h"
#include "host/main_window_rules.h"
#include "host/script_spec.h"
#include "settings/hot_key_table.h"

namespace vorn::host {

inline constexpr wchar_t kMainWindowClass[] = L"TUMAIN_VORN";
// Set on the main window of a run-and-exit or encipher instance, so a
// starter never hands its script to one.
inline constexpr wchar_t kNoHandOverProperty[] = L"VornNoHandOver";

// Creates the main window; `shrunk` gives it no border and zero size (the
// command-line run mode, where it never appears).
HWND createMainWindow(HINSTANCE instance, bool shrunk);

// Runs the message loop until the main window is destroyed.
int runMessageLoop();

class ScriptRunner;

// Brings `window` forward by the window activation routine; `allowPopups`
// uses its forced mode. False when `window` is not a window.
bool forceForeground(HWND window, bool allowPopups);

// Keeps `window` on the desktop: right and bottom edges first, then left
// and top.
void keepOnDesktop(HWND window);

// The interactive main window's behaviour, attached to the window
// createMainWindow made once the runner exists.
class MainWindowHost {
 public:
  MainWindowHost(HWND window, ScriptRunner& runner, RunMode mode, Text settingsFile);
  ~MainWindowHost();
  MainWindowHost(const MainWindowHost&) = delete;
  MainWindowHost& operator=(const MainWindowHost&) = delete;

  // Buttons, hints, window menu, drops, position, size, StayOnTop: the
  // start-up of the interactive modes.
  void setUpInteractive();
  // Reads the options: recording settings, stop key, and registers the
  // play, record and tray hot keys.
  void loadOptions();
  // Loads a specification (Play on, Save off). False after the message.
  bool load(TextView specification, SpecForm form, PathBase base);
  void forgetScript();
  // A specification loaded elsewhere (start-up, restart hand-over).
  void adopt(const ScriptSpec& spec);
  void play();
  void goToTray();
  void leaveTray(bool closing = false);
  bool inTray() const { return inTray_; }
  // Runs a script (with the restart hand-over); false when the program ends.
  void setRunScript(std::function<bool(const ScriptSpec&)> run);
  // The exit actions (position, tray flag, hot keys, stop key offered).
  void exitActions();

  const ScriptSpec& script() const { return script_; }
  bool hasScript() const { return !script_.path.empty(); }
  MainButtons& buttons() { return buttons_; }

  static MainWindowHost* of(HWND window);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

 private:
  void press(MainButton button);
  void layoutButtons();
  void startRecording();
  static bool recorderAvailable();
  void loadButton();
  void saveButton();
  void showToolMenu(int x, int y);
  void toolCommand(ToolCommand command);
  void showOptions();
  void dropped(HDROP drop);
  void onHotKey(int id);
  void messageAction(MainAction action, WPARAM wParam, LPARAM lParam);
  void anotherStart();
  void autoPlayTick();
  void updateButtons();
  void setCaption(TextView caption);
  void addTrayIcon();
  void shrinkForRun();
  void restoreAfterRun();
  void offerStopKey();
  void popLaunchMenu(POINT at);
  void showError(TextView text);

  HWND window_;
  ScriptRunner& runner_;
  RunMode mode_;
  Text settingsFile_;
  bool japanese_;
  MainButtons buttons_;
  HWND buttonWindows_[5] = {};
  HWND tooltip_ = nullptr;
  ScriptSpec script_;
  std::vector<Text> recordedLines_;
  bool inTray_ = false;
  bool closing_ = false;
  bool popupOpen_ = false;
  bool optionsOpen_ = false;
  bool inPlay_ = false;            // from Play until the run is wound up
  std::deque<Text> pendingRuns_;  // handed-over runs waiting for their turn
  bool setUp_ = false;
  settings::HotKey stopKey_ = settings::kStopHotKey.fallback;
  SIZE savedSize_ = {};
  LONG savedStyle_ = 0;
  UINT taskbarCreated_ = 0;
  Text caption_ = u"VORN";
  std::function<bool(const ScriptSpec&)> runScript_;
};

}  // namespace vorn::host
