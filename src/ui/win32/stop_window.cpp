// The STOP window: showing for runs and recordings, pausing, staying on top,
// the button and the stop hot key.
#include "ui/win32/stop_window.h"
#include "platform/language.h"
#include <algorithm>
#include "platform/codepage.h"
#include "platform/win32/wide.h"

namespace vorn::ui::win32 {

namespace {

constexpr int kClientWidth = 122, kClientHeight = 27;
constexpr int kButtonId = 1;

bool japanese() { return japaneseUi(); }

}  // namespace

// stopAction_ may be empty; every call site checks it.
StopWindow::StopWindow(RunControl& control, std::function<void()> stopAction)
    : control_(control), stopAction_(std::move(stopAction)) {}

// Created at the default client size. A StopSize setting, when given, then sets the outer window
// size.
bool StopWindow::create(const WindowSize* size) {
  // A dialog frame with a caption but no system menu: no border icons.
  if (!createWindow(kStopWindowClass, WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW,
                    WS_POPUP | WS_CAPTION, L"vorn", 0, 0, kClientWidth, kClientHeight))
    return false;
  if (size)
    SetWindowPos(hwnd(), nullptr, 0, 0, size->width, size->height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(hwnd(), &client);
  // The button covers the whole client area, and WM_SIZE keeps it covering.
  button_ = CreateWindowExW(0, L"BUTTON", L"STOP", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                            client.right, client.bottom, hwnd(),
                            reinterpret_cast<HMENU>(kButtonId), GetModuleHandleW(nullptr),
                            nullptr);
  if (!button_) return false;
  SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  // The hook sees mouse presses before the button handles them.
  hookControl(button_, buttonHook, this);
  return true;
}

void StopWindow::setCaption(TextView caption) {
  SetWindowTextW(hwnd(), platform::toWide(caption).c_str());
}

void StopWindow::moveTo(int x, int y) {
  SetWindowPos(hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void StopWindow::showForRun(TextView mainCaption, POINT mainTopLeft, const Settings& settings) {
  // buttonHeld_ is cleared so that a press left from earlier cannot make stop() ignore this run.
  // With hideDuringRuns the window stays hidden but the state is still Running.
  buttonHeld_ = false;
  shownInRun_ = true;
  moveTo(mainTopLeft.x, mainTopLeft.y);
  savedCaption_ = Text(mainCaption);
  if (!settings.hideDuringRuns) {
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    if (settings.keepOnTop) forceTopmost();
  }
  control_.setState(StopWindowState::Running);
  setCaption(savedCaption_);
}

// A recording always shows the window, forced topmost, whatever the settings.
void StopWindow::showForRecording(POINT mainTopLeft) {
  buttonHeld_ = false;
  shownInRun_ = true;
  moveTo(mainTopLeft.x, mainTopLeft.y);
  savedCaption_ = japanese() ? u"記録中..." : u"Recding...";
  setCaption(savedCaption_);
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  forceTopmost();
  control_.setState(StopWindowState::Recording);
}

void StopWindow::hideAfterRun() {
  ShowWindow(hwnd(), SW_HIDE);
  // Clearing forcedTopmost_ stops WM_WINDOWPOSCHANGING from pinning the window above others.
  forcedTopmost_ = false;
  control_.setState(StopWindowState::Idle);
}

Text StopWindow::togglePause(TextView savedMainCaption) {
  Text mainCaption(savedMainCaption);
  // Paused goes back to the given caption; Running gets the prefix, so "Job" becomes
  // "Pause...Job". Any other state changes nothing and returns the caption as given.
  if (control_.state() == StopWindowState::Paused) {
    control_.setState(StopWindowState::Running);
  } else if (control_.state() == StopWindowState::Running) {
    mainCaption = Text(japanese() ? u"一時停止..." : u"Pause...") + mainCaption;
    control_.setState(StopWindowState::Paused);
  } else {
    return mainCaption;
  }
  savedCaption_ = mainCaption;
  setCaption(savedCaption_);
  return mainCaption;
}

void StopWindow::forceTopmost() {
  forcedTopmost_ = true;
  // The flag makes WM_WINDOWPOSCHANGING keep the window topmost afterwards.
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void StopWindow::stopForm(bool show, const POINT* at, POINT fallback, const Text* caption) {
  // Hiding leaves the state and caption alone. A null caption keeps the current one, and a null
  // position uses `fallback`.
  if (!show) {
    ShowWindow(hwnd(), SW_HIDE);
    return;
  }
  if (caption) {
    savedCaption_ = *caption;
    setCaption(savedCaption_);
  }
  if (at) moveTo(at->x, at->y);
  else moveTo(fallback.x, fallback.y);
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

bool StopWindow::registerStopHotKey(settings::HotKey key) {
  // The old key is released first. The new key is stored even when it is out of range or fails to
  // register, and a key out of range is not marked as failed.
  unregisterStopHotKey();
  hotKey_ = key;
  if (!key.inRange()) return false;
  hotKeyRegistered_ =
      RegisterHotKey(hwnd(), kStopHotKeyId, key.modifierFlags(), key.virtualKey()) != 0;
  // Another instance's run may hold it; it is offered back when that run ends.
  hotKeyFailed_ = !hotKeyRegistered_;
  return hotKeyRegistered_;
}

void StopWindow::unregisterStopHotKey() {
  if (hotKeyRegistered_) UnregisterHotKey(hwnd(), kStopHotKeyId);
  hotKeyRegistered_ = false;
  hotKeyFailed_ = false;
}

void StopWindow::onStopHotKey() {
  // While recording, the hot key runs the stop action directly, bypassing the run control.
  if (control_.state() == StopWindowState::Recording) {
    if (stopAction_) stopAction_();
    return;
  }
  if (control_.pressStopHotKey()) {
    // From the second press on the user is looking for the program.
    if (mainWindow_) SetForegroundWindow(mainWindow_);
    SetForegroundWindow(hwnd());
  }
}

void StopWindow::stop() {
  // Returns early while the button is held or a stop is already requested, so a mouse press and
  // its BN_CLICKED or close do not run the stop action twice.
  if (buttonHeld_ || control_.stopRequested()) return;
  if (stopAction_) stopAction_();
  control_.setStopLevel(1);
}

bool StopWindow::buttonHook(void* owner, HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
  auto* self = static_cast<StopWindow*>(owner);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The stop comes with the press, not the release: a script that keeps
      // the program busy still stops at once.
      self->stop();
      // Set after stop(), so the press's own stop is not blocked by it.
      self->buttonHeld_ = true;
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      // Losing capture, for example by dragging off the button, also clears the flag, so later
      // stops are not ignored.
      self->buttonHeld_ = false;
      break;
  }
  return false;
}

LRESULT StopWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Space or Enter on the button: the click without a mouse press.
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) stop();
      return 0;
    case WM_CLOSE:
      // Closing does not destroy the window; it only asks for a stop like the button.
      stop();
      return 0;
    case WM_HOTKEY:
      if (wParam == kStopHotKeyId) onStopHotKey();
      return 0;
    case WM_SIZE:
      if (button_) MoveWindow(button_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // Kept above other windows while forced, unless it is in front anyway
      // or the change leaves the z-order alone.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // Example: while forced and visible but behind another window, a move that would place it
      // under another topmost window is turned into a move to HWND_TOPMOST.
      if (forcedTopmost_ && IsWindowVisible(hwnd()) && GetForegroundWindow() != hwnd() &&
          !(pos->flags & SWP_NOZORDER) && pos->hwndInsertAfter != HWND_TOPMOST)
        pos->hwndInsertAfter = HWND_TOPMOST;
      return BaseWindow::handleMessage(message, wParam, lParam);
    }
    default:
      return BaseWindow::handleMessage(message, wParam, lParam);
  }
}

}  // namespace vorn::ui::win32
