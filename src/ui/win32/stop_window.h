// The STOP window (form TFTeisi): one button, BtnStop, that asks the run to
// stop or ends a recording, shown while either goes on. It also shows the
// paused state and owns the stop hot key while a run or recording is active.
#pragma once
#include <functional>
#include "values/run_control.h"
#include "settings/hot_key_table.h"
#include "ui/log_settings.h"
#include "ui/win32/window_base.h"

namespace vorn::ui::win32 {

inline constexpr wchar_t kStopWindowClass[] = L"TFTeisi";
using settings::kStopHotKeyId;

class StopWindow : public BaseWindow {
 public:
  // `stopAction` is the main window's: it ends a recording, and does
  // nothing during a run (the stop request level does that).
  StopWindow(RunControl& control, std::function<void()> stopAction);

  // `size`: setting StopSize; nothing for a run from the command line.
  bool create(const WindowSize* size);
  HWND button() const { return button_; }

  struct Settings {
    bool hideDuringRuns = false;  // StopForm
    bool keepOnTop = false;       // StayOnTop
  };
  // `mainCaption` is the main window's caption (the script's file name).
  void showForRun(TextView mainCaption, POINT mainTopLeft, const Settings& settings);
  void showForRecording(POINT mainTopLeft);
  void hideAfterRun();

  // The play hot key in state 2 or 3. Returns the main window's new caption.
  Text togglePause(TextView savedMainCaption);

  // OPTION TOPSTOPFORM and StayOnTop: stays above other windows until hidden.
  void forceTopmost();
  bool forcedTopmost() const { return forcedTopmost_; }

  // STOPFORM(show [, x, y]). `fallback` is where it goes without x, y: the
  // stored main-window position before the first show in a run, else the
  // main window's current one; `caption` replaces the caption when set.
  void stopForm(bool show, const POINT* at, POINT fallback, const Text* caption);
  void moveTo(int x, int y);
  bool shownInRun() const { return shownInRun_; }

  // The stop hot key, registered on this window only while a run or
  // recording is active. False when the key is out of range or taken.
  bool registerStopHotKey(settings::HotKey key);
  void unregisterStopHotKey();
  bool stopHotKeyRegistered() const { return hotKeyRegistered_; }
  // The last registration was refused (another instance's run holds it).
  bool stopHotKeyFailed() const { return hotKeyFailed_; }
  settings::HotKey stopHotKey() const { return hotKey_; }
  // Comes forward before this window at the second stop hot key press.
  void setMainWindow(HWND window) { mainWindow_ = window; }

  // The click action of BtnStop, also run by closing the window.
  void stop();

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static bool buttonHook(void* owner, HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT& result);
  void setCaption(TextView caption);
  void onStopHotKey();

  RunControl& control_;
  std::function<void()> stopAction_;
  HWND button_ = nullptr;
  Text savedCaption_ = u"vorn";
  bool buttonHeld_ = false;
  bool shownInRun_ = false;
  bool forcedTopmost_ = false;
  bool hotKeyRegistered_ = false;
  bool hotKeyFailed_ = false;
  settings::HotKey hotKey_;
  HWND mainWindow_ = nullptr;
};

}  // namespace vorn::ui::win32
