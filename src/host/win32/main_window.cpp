// The main window: registration, creation, its buttons, hot keys, tray icon,
// menus and the messages of other instances, and the message loop.
#include "host/win32/main_window.h"
#include <shellapi.h>
#include <shobjidl.h>
#include <algorithm>
#include <exception>
#include "builtins/windows/window_activation.h"
#include "host/main_caption.h"
#include "host/win32/main_dialogs.h"
#include "host/win32/script_run.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/win32/wide.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "ui/log_settings.h"
#include "ui/win32/program_message.h"
#include "ui/win32/window_base.h"

namespace vorn::host {

using namespace settings;

namespace {

constexpr int kClientWidth = 214, kClientHeight = 32;
constexpr int kSideButton = 38;
constexpr UINT kTrayIconId = 1;
constexpr UINT_PTR kTickTimer = 1;  // the scheduler's tick; for now the auto-play only
constexpr UINT kTickMs = 1000;
constexpr UINT kButtonIdBase = 100;
constexpr DWORD kNormalStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

constexpr const wchar_t* kButtonTexts[] = {L"Load", L"Save", L"Play", L"Rec", L"Tool"};
constexpr const char16_t* kJapaneseHints[] = {u"読込み(L)", u"保存(S)", u"再生(P)", u"記録(R)", u"設定(O)"};

// The host, if one is attached, gets every message first and reports through `handled` whether it
// took it. Before the constructor stores the host pointer, `of()` finds none, so messages sent
// during `CreateWindowExW` fall to the defaults below.
LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (MainWindowHost* host = MainWindowHost::of(hwnd)) {
    bool handled = false;
    LRESULT result = host->handle(message, wParam, lParam, handled);
    if (handled) return result;
  }
  switch (message) {
    case WM_DESTROY:
      // Posting WM_QUIT here is what ends `runMessageLoop`'s `GetMessageW` wait, with exit code 0.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

std::wstring wide(TextView text) { return platform::toWide(text); }

// Pumps first, so messages already queued are handled before the thread sleeps for `ms`
// milliseconds.
void pumpAndWait(unsigned ms) {
  platform::pumpMessages();
  Sleep(ms);
}

// Other main windows of the program, in z-order.
struct MainWindowWalk {
  // The window the walk skips, so a main window never finds itself.
  HWND self;
  // Matching windows in the order `EnumWindows` reports them, which is top-to-bottom z-order.
  std::vector<HWND> found;
};

// The class name is read into a 64-character buffer and compared case-insensitively. Returning
// TRUE keeps the enumeration going, so every top-level window is looked at.
BOOL CALLBACK collectMainWindow(HWND hwnd, LPARAM param) {
  auto* walk = reinterpret_cast<MainWindowWalk*>(param);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (hwnd != walk->self && lstrcmpiW(name, kMainWindowClass) == 0) walk->found.push_back(hwnd);
  return TRUE;
}

std::vector<HWND> otherMainWindows(HWND self) {
  MainWindowWalk walk{self, {}};
  EnumWindows(collectMainWindow, reinterpret_cast<LPARAM>(&walk));
  return walk.found;
}

}  // namespace

HWND createMainWindow(HINSTANCE instance, bool shrunk) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  // With a null instance, `LoadCursorW` and `LoadIconW` take the system's stock cursor and icon.
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // The system colour index plus one is the documented way to pass a system colour as a class
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kMainWindowClass;
  // A missing "MAINICON" resource falls back to the stock application icon, so the class always
  // gets an icon.
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  if (!windowClass.hIcon) windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  RegisterClassExW(&windowClass);
  // A shrunk window is a borderless popup of zero size. The frame is still computed for the normal
  // style so that non-shrunk windows get a 214 by 32 client area.
  DWORD style = shrunk ? WS_POPUP : kNormalStyle;
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kNormalStyle, FALSE, 0);
  int width = shrunk ? 0 : frame.right - frame.left, height = shrunk ? 0 : frame.bottom - frame.top;
  HWND window = CreateWindowExW(0, kMainWindowClass, L"VORN", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                width, height, nullptr, nullptr, instance, nullptr);
  // Only shrunk windows carry `kNoHandOverProperty`, set to the non-null value 1.
  if (window && shrunk) SetPropW(window, kNoHandOverProperty, reinterpret_cast<HANDLE>(1));
  return window;
}

int runMessageLoop() {
  MSG msg = {};
  int code = 0;
  // The loop also ends when `platform::quitPending` reports a quit, returning the code it filled
  // in.
  while (!platform::quitPending(&code)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // `GetMessageW` returns 0 for WM_QUIT, and the loop then returns that message's exit code. It
    // returns -1 on error, and the loop then returns 0.
    if (got <= 0) return got == 0 ? static_cast<int>(msg.wParam) : 0;
    // Dialog navigation goes first: a message `isDialogMessageForModal` takes is neither
    // translated nor dispatched.
    if (isDialogMessageForModal(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return code;
}

bool forceForeground(HWND window, bool allowPopups) {
  if (!IsWindow(window)) return false;
  // With `allowPopups`, activation is Forced; otherwise it is Normal. The last argument is always
  // 0 here.
  builtins::windows::activateWindow(reinterpret_cast<uintptr_t>(window),
                                    allowPopups ? builtins::windows::Activation::Forced
                                                : builtins::windows::Activation::Normal,
                                    0);
  return true;
}

// Moves the window back into the work area without resizing it. Right and bottom edges are fixed
// first, then left and top, so a window larger than the work area ends up at the top-left.
// Example: work area 0..1920, window at x=1900 with width 100 gives x=1820.
void keepOnDesktop(HWND window) {
  RECT desk = {}, r = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desk, 0);
  GetWindowRect(window, &r);
  int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
  if (x + w > desk.right) x = desk.right - w;
  if (y + h > desk.bottom) y = desk.bottom - h;
  if (x < desk.left) x = desk.left;
  if (y < desk.top) y = desk.top;
  // Nothing moves when the window already lies inside the work area.
  if (x != r.left || y != r.top) SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- MainWindowHost ----------------------------------------------------

MainWindowHost::MainWindowHost(HWND window, ScriptRunner& runner, RunMode mode, Text settingsFile)
    : window_(window),
      runner_(runner),
      mode_(mode),
      settingsFile_(std::move(settingsFile)),
      japanese_(japaneseUi()),
      buttons_(recorderAvailable()) {
  // Makes the host reachable through `of()` from both window procedures, so the window must
  // outlive this object or be cleared first.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The runner's stop window learns the main window before any run starts.
  runner_.stopWindow().setMainWindow(window_);
}

MainWindowHost::~MainWindowHost() {
  // Clears the pointer so messages arriving after destruction no longer reach a destroyed host.
  if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

MainWindowHost* MainWindowHost::of(HWND window) {
  return reinterpret_cast<MainWindowHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void MainWindowHost::setRunScript(std::function<bool(const ScriptSpec&)> run) { runScript_ = std::move(run); }

namespace {

// Buttons keep keyboard focus, so key messages and right clicks on them are forwarded to the host
// as if they were sent to the main window. Everything else stays with the button.
bool buttonHook(void* owner, HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  auto* host = static_cast<MainWindowHost*>(owner);
  bool handled = false;
  switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      result = host->handle(message, wParam, lParam, handled);
      return handled;
    case WM_RBUTTONDOWN: {
      // Coordinates are signed 16-bit values, so they are cast through short.
      POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Converts from button client coordinates to main-window client coordinates. Example: a
      // click at (5,3) on the Play button placed at x=76 becomes (81,3), which the host then
      // positions its menu from.
      MapWindowPoints(control, GetParent(control), &at, 1);
      result = host->handle(WM_RBUTTONDOWN, wParam, MAKELPARAM(at.x, at.y), handled);
      return handled;
    }
    default:
      return false;
  }
}

}  // namespace

// Button order matches `MainButton`'s values 0 to 4, and `kButtonIdBase + i` is the control ID
// that WM_COMMAND maps back to a button.
void MainWindowHost::setUpInteractive() {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < 5; ++i) {
    // Buttons are created at a placeholder 10 by 10 size; `layoutButtons` sizes them once the
    // window's size is final.
    buttonWindows_[i] = CreateWindowExW(0, L"BUTTON", kButtonTexts[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                        0, 0, 10, 10, window_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kButtonIdBase + i)),
                                        instance, nullptr);
    SendMessageW(buttonWindows_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    platform::win32::hookControl(buttonWindows_[i], buttonHook, this);
  }
  // Hints are created only for the Japanese interface.
  if (japanese_) {
    tooltip_ = createHints(window_, buttonWindows_, kJapaneseHints, 5);
  }

  // Position, StayOnTop, MainSize.
  std::vector<Text> position = splitSettingFields(readSetting(settingsFile_, u"SET", u"Position"));
  int left = 0, top = 0;
  RECT r = {};
  GetWindowRect(window_, &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  // The saved position applies only when both fields parse; otherwise the window keeps its default
  // place.
  if (position.size() >= 2 && parseSettingInteger(position[0], left) && parseSettingInteger(position[1], top))
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // MainSize is honoured only in these two run modes, and each dimension is clamped. Example:
  // "50,500" becomes 100 by 300.
  if (mode_ == RunMode::Interactive || mode_ == RunMode::HandOverRun) {
    std::vector<Text> size = splitSettingFields(readSetting(settingsFile_, u"SET", u"MainSize"));
    int w = 0, h = 0;
    if (size.size() >= 2 && parseSettingInteger(size[0], w) && parseSettingInteger(size[1], h)) {
      width = std::clamp(w, 100, 600);
      height = std::clamp(h, 40, 300);
      SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // StayOnTop turns on only when its first field is 1.
  if (ui::firstFieldIsOne(readSetting(settingsFile_, u"SET", u"StayOnTop")))
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Runs after any resize above, so the buttons fit the final client area.
  layoutButtons();

  // Drops, also from programs of a lower integrity level.
  DragAcceptFiles(window_, TRUE);
  using FilterFn = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
  // `ChangeWindowMessageFilterEx` is looked up at run time, and the filtering is skipped when
  // user32 does not export it.
  if (auto filter = reinterpret_cast<FilterFn>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "ChangeWindowMessageFilterEx")))) {
    for (UINT m : {UINT(WM_DROPFILES), UINT(WM_COPYDATA), UINT(0x0049)}) filter(window_, m, 1 /*MSGFLT_ALLOW*/, nullptr);
  }

  // The window menu: Minimize becomes entry 10, grayed while minimized.
  HMENU system = GetSystemMenu(window_, FALSE);
  // The stock Minimize entry is replaced by `kMinimizeEntryId` at position 3; WM_SYSCOMMAND below
  // handles both the new entry and SC_MINIMIZE.
  DeleteMenu(system, SC_MINIMIZE, MF_BYCOMMAND);
  InsertMenuW(system, 3, MF_BYPOSITION | MF_STRING, kMinimizeEntryId, wide(minimizeEntryCaption(japanese_)).c_str());
  // The shell broadcasts this registered message when the taskbar is recreated; `handle()` re-adds
  // the tray icon on it.
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // The one-second tick drives `autoPlayTick`, which starts handed-over runs that had to wait.
  SetTimer(window_, kTickTimer, kTickMs, nullptr);
  setCaption(u"VORN");
  updateButtons();
  setUp_ = true;
}

void MainWindowHost::layoutButtons() {
  // Does nothing before `setUpInteractive` has created the buttons, since WM_SIZE can arrive
  // earlier.
  if (!buttonWindows_[0]) return;
  RECT client = {};
  GetClientRect(window_, &client);
  int width = client.right, height = client.bottom;
  // Side buttons scale with the client width and Play takes the rest, never going below 0.
  // Example: width 214 gives side 38 and play 62, so x = 0, 38, 76, 138, 176. Width 428 gives side
  // 76 and play 124.
  int side = kSideButton * width / kClientWidth;
  int play = std::max(0, width - 4 * side);
  int xs[5] = {0, side, 2 * side, 2 * side + play, 3 * side + play};
  int ws[5] = {side, side, play, side, side};
  for (int i = 0; i < 5; ++i) MoveWindow(buttonWindows_[i], xs[i], 0, ws[i], height, TRUE);
}

void MainWindowHost::loadOptions() {
  // The stop key is only remembered here; it is registered by the stop window, not on this window.
  stopKey_ = parseHotKey(readSetting(settingsFile_, u"SET", kStopHotKey.key), kStopHotKey.fallback);
  struct Entry { int id; HotKeySetting setting; };
  for (Entry e : {Entry{kPlayHotKeyId, kPlayHotKey}, Entry{kRecordHotKeyId, kRecHotKey}, Entry{kTrayHotKeyId, kTrayHotKey}}) {
    // Each hot key is unregistered before it is registered again, so calling this again after the
    // options change rebinds keys without a clash with this window's own earlier registration.
    UnregisterHotKey(window_, e.id);
    HotKey key = parseHotKey(readSetting(settingsFile_, u"SET", e.setting.key), e.setting.fallback);
    // Out of range: left unregistered; taken by another program: tolerated.
    if (key.inRange()) RegisterHotKey(window_, e.id, key.modifierFlags(), key.virtualKey());
  }
}

bool MainWindowHost::load(TextView specification, SpecForm form, PathBase base) {
  // Relative paths resolve against `base`, and the program folder is passed along as well.
  LoadedScriptSpec loaded = loadScriptSpec(specification, form, base, settingsLocation().programFolder);
  if (loaded.failed()) {
    showError(loaded.error);
    return false;
  }
  // On failure the current script stays loaded and only the error is shown.
  script_ = loaded.spec;
  buttons_.scriptLoaded();
  setCaption(captionOf(script_.path));
  updateButtons();
  return true;
}

// Only the script is cleared; the caption and the button states are left as they are.
void MainWindowHost::forgetScript() { script_ = {}; }

// Same steps as a successful `load`, for a spec that has already been parsed.
void MainWindowHost::adopt(const ScriptSpec& spec) {
  script_ = spec;
  buttons_.scriptLoaded();
  setCaption(captionOf(script_.path));
  updateButtons();
}

void MainWindowHost::showError(TextView text) {
  MessageBeep(MB_OK);
  // The window is brought forward only when it is visible, so a window in the tray or shrunk away
  // stays hidden.
  if (IsWindowVisible(window_)) forceForeground(window_, false);
  ui::win32::showProgramMessage(window_, text);
}

void MainWindowHost::setCaption(TextView caption) {
  caption_ = Text(caption);
  SetWindowTextW(window_, wide(caption_).c_str());
  // While in the tray, the icon's tooltip follows the caption. `lstrcpynW` truncates to the
  // tooltip buffer's size.
  if (inTray_) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kTrayIconId;
    data.uFlags = NIF_TIP;
    lstrcpynW(data.szTip, wide(caption_).c_str(), ARRAYSIZE(data.szTip));
    Shell_NotifyIconW(NIM_MODIFY, &data);
  }
}

void MainWindowHost::updateButtons() {
  for (int i = 0; i < 5; ++i)
    if (buttonWindows_[i]) EnableWindow(buttonWindows_[i], buttons_.enabled(static_cast<MainButton>(i)));
}

void MainWindowHost::press(MainButton button) {
  // `buttons_.acts` decides, per run state, whether a press does anything; Rec and the others can
  // be refused here even when enabled.
  const StopWindowState state = runControl().state();
  if (!buttons_.acts(button, state)) return;
  switch (button) {
    case MainButton::Load: loadButton(); break;
    case MainButton::Save: saveButton(); break;
    case MainButton::Play: play(); break;
    case MainButton::Rec: startRecording(); break;
    case MainButton::Tool: {
      RECT w = {}, b = {};
      GetWindowRect(window_, &w);
      GetWindowRect(buttonWindows_[4], &b);
      // Button position relative to the window, as the menu's offset.
      showToolMenu(w.left + (b.left - w.left) + 5, w.top + (b.top - w.top) + 20);
      break;
    }
  }
}

void MainWindowHost::startRecording() {
  // The recorder (RecVrn.dll) is not part of this program yet: Rec stays
  // disabled without it, so this is reached only once it exists.
}

bool MainWindowHost::recorderAvailable() {
  // Rec needs the recorder (RecVrn.dll from the program's own folder, with
  // Read_Rec) and the script generation behind it; until they are part of
  // the program, Rec stays disabled.
  return false;
}

void MainWindowHost::play() {
  RunControl& control = runControl();
  // Also not while the last run is still being wound up.
  if (control.state() > StopWindowState::Recording || inPlay_) return;
  if (script_.path.empty()) {
    // Recorded lines run only without a script path; there are none until
    // the recorder exists.
    if (recordedLines_.empty()) return;
  } else if (!platform::fileExists(script_.path)) {
    showError(u"FILE not found :" + script_.path);
    return;
  }
  // The window is stripped of its caption and frame for the run; `restoreAfterRun` puts back the
  // style and size saved here.
  shrinkForRun();
  const bool tray = inTray_;
  inPlay_ = true;
  // A window hidden in the tray is shown without activation during the run and hidden again
  // afterwards if it is still in the tray.
  if (tray) ShowWindow(window_, SW_SHOWNA);
  bool goOn = true;
  try {
    // Without a runner callback the run counts as done and the window is restored. An exception is
    // reported and `goOn` keeps its true value.
    goOn = runScript_ ? runScript_(script_) : true;
  } catch (const std::exception& e) {
    ui::win32::showProgramMessage(window_, u"pplay:" + fromUtf8(e.what()));
  }
  inPlay_ = false;
  // False from the runner means the program ends, so nothing is restored.
  if (!goOn) return;  // the program ends (a restart or the run's exit)
  // The run may have destroyed the window.
  if (!IsWindow(window_)) return;
  if (tray && inTray_) ShowWindow(window_, SW_HIDE);
  restoreAfterRun();
  // After a run, other main windows are offered this window's stop key.
  offerStopKey();
  buttons_.scriptLoaded();
  updateButtons();
  setCaption(caption_);
  // A request handed over during the run goes next.
  if (!pendingRuns_.empty()) PostMessageW(window_, WM_TIMER, kTickTimer, 0);
}

void MainWindowHost::shrinkForRun() {
  RECT r = {};
  GetWindowRect(window_, &r);
  savedSize_ = {r.right - r.left, r.bottom - r.top};
  savedStyle_ = GetWindowLongW(window_, GWL_STYLE);
  // WS_SYSMENU is kept while the caption, border and thick frame go. SWP_FRAMECHANGED makes the
  // new style take effect, and the frame size is recomputed for the same window size.
  SetWindowLongW(window_, GWL_STYLE, (savedStyle_ & ~(WS_CAPTION | WS_BORDER | WS_THICKFRAME)) | WS_SYSMENU);
  SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void MainWindowHost::restoreAfterRun() {
  // A zero `savedStyle_` means nothing was saved, and the style is then left as it is.
  if (savedStyle_) SetWindowLongW(window_, GWL_STYLE, savedStyle_);
  SetWindowPos(window_, nullptr, 0, 0, savedSize_.cx, savedSize_.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  layoutButtons();
  // Focus goes to Play (button 2) only when the window is visible and Play is enabled.
  if (IsWindowVisible(window_) && buttons_.enabled(MainButton::Play)) SetFocus(buttonWindows_[2]);
}

void MainWindowHost::offerStopKey() {
  // Each other main window gets a `kStopKeyOfferMessage` carrying the modifier in wParam and the
  // key in lParam. A 20 ms pause and a pump follow each post, so the offers are spread out.
  for (HWND other : otherMainWindows(window_)) {
    PostMessageW(other, kStopKeyOfferMessage, static_cast<WPARAM>(stopKey_.modifier), static_cast<LPARAM>(stopKey_.key));
    Sleep(20);
    platform::pumpMessages();
  }
}

void MainWindowHost::loadButton() {
  // Before the dialog opens, the main window is put at the bottom of the z-order without being
  // activated.
  SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  std::optional<LoadChoice> choice = showLoadDialog(window_, japanese_);
  if (!choice) return;
  // The typed count is turned by `loadRunCount` into the number written into the specification,
  // alongside the file and parameters.
  Text spec = loadedSpecification(choice->file, choice->parameters, loadRunCount(choice->count));
  load(spec, SpecForm::Typed, PathBase::ProgramFolder);
}

void MainWindowHost::saveButton() {
  SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Only recorded lines can be saved; with none, a notice is shown and no dialog opens.
  if (recordedLines_.empty()) {
    ui::win32::showProgramMessage(window_, japanese_ ? u"保存すべき有効データがありません" : u"There are no valid data");
    return;
  }
  std::optional<Text> file = showSaveDialog(window_, japanese_);
  if (!file) return;
  if (!saveRecordedLines(*file, recordedLines_)) {
    showError((japanese_ ? u"保存できません：" : u"Cannot save: ") + *file);
    return;
  }
  // After saving, the script is only the saved file's path, with every other field reset.
  script_ = {};
  script_.path = *file;
  setCaption(captionOf(*file));
}

void MainWindowHost::showToolMenu(int x, int y) {
  // A second request while a menu is tracked is ignored; `popupOpen_` stays true for the whole of
  // `TrackPopupMenu`.
  if (popupOpen_) return;
  HMENU menu = CreatePopupMenu();
  for (const ToolMenuItem& item : toolMenu(japanese_, inTray_)) {
    // An item without a command becomes a separator.
    if (!item.command) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (*item.command == ToolCommand::LaunchMenu) {
      HMENU sub = CreatePopupMenu();
      // The launch menu's entries come with the launch menu; its setup entry
      // is here already.
      AppendMenuW(sub, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(sub, MF_STRING, toolCommandId(ToolCommand::LaunchMenuSetup),
                  wide(launchMenuSetupCaption(japanese_)).c_str());
      AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), wide(item.caption).c_str());
    } else {
      UINT flags = MF_STRING;
      // Options is grayed while its dialog is open, matching the guard in `showOptions`.
      if (*item.command == ToolCommand::Options && optionsOpen_) flags |= MF_GRAYED;
      AppendMenuW(menu, flags, toolCommandId(*item.command), wide(item.caption).c_str());
    }
  }
  popupOpen_ = true;
  // Making the window foreground before tracking, and posting WM_NULL afterwards, is the
  // documented pattern that lets the menu close when the user clicks elsewhere.
  SetForegroundWindow(window_);
  // TPM_RETURNCMD returns the chosen ID instead of sending WM_COMMAND; `toolCommandFromId` maps it
  // back, and the command runs after the menu is destroyed.
  UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, x, y, 0, window_, nullptr);
  PostMessageW(window_, WM_NULL, 0, 0);
  popupOpen_ = false;
  DestroyMenu(menu);
  if (auto command = toolCommandFromId(chosen)) toolCommand(*command);
}

void MainWindowHost::toolCommand(ToolCommand command) {
  switch (command) {
    case ToolCommand::LaunchMenu:
    case ToolCommand::LaunchMenuSetup:
      // The launch menu's setup dialog belongs to the launch menu, which
      // this program does not have yet.
      break;
    case ToolCommand::Tray:
      if (inTray_) leaveTray();
      else goToTray();
      break;
    case ToolCommand::Options: showOptions(); break;
    case ToolCommand::SettingsFolder: {
      // The explorer switches open a new window with the settings file selected. The process
      // handles are closed at once because nothing waits for it.
      std::wstring command = L"explorer.exe /n,/select, \"" + wide(settingsFile_) + L"\"";
      STARTUPINFOW startup = {};
      startup.cb = sizeof startup;
      PROCESS_INFORMATION process = {};
      if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
      }
      break;
    }
    case ToolCommand::Help: {
      // The help file is looked for next to the program; a missing file is left to the shell to
      // report.
      std::wstring help = wide(settingsLocation().programFolder + u"\\vorn.chm");
      ShellExecuteW(window_, L"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      break;
    }
    case ToolCommand::About: showAboutWindow(window_, japanese_); break;
    case ToolCommand::Exit: PostMessageW(window_, WM_CLOSE, 0, 0); break;
  }
}

void MainWindowHost::showOptions() {
  // Guards against reentry while the modal dialog runs, for example through the tray or tool menu.
  if (optionsOpen_) return;
  optionsOpen_ = true;
  SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Hot keys are re-read only when OK wrote the settings.
  if (showOptionsDialog(window_, settingsFile_, japanese_)) loadOptions();
  optionsOpen_ = false;
}

void MainWindowHost::addTrayIcon() {
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kTrayIconId;
  data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  data.uCallbackMessage = kTrayIconMessage;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
  // A 16 by 16 image is loaded for the tray, with the stock icon as fallback.
  data.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 16, 16, 0));
  if (!data.hIcon) data.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  lstrcpynW(data.szTip, wide(caption_).c_str(), ARRAYSIZE(data.szTip));
  // In each of up to 9 rounds the code waits about 200 ms, tries NIM_MODIFY in case the icon
  // already exists, waits again and tries NIM_ADD. That is roughly 3.6 seconds in all before it
  // gives up silently.
  if (Shell_NotifyIconW(NIM_ADD, &data)) return;
  // The shell may be busy (starting, or restarting).
  for (int round = 0; round < 9; ++round) {
    pumpAndWait(200);
    platform::pumpMessages();
    if (Shell_NotifyIconW(NIM_MODIFY, &data)) return;
    pumpAndWait(200);
    platform::pumpMessages();
    if (Shell_NotifyIconW(NIM_ADD, &data)) return;
  }
}

void MainWindowHost::goToTray() {
  if (inTray_) return;
  // The flag is set before the icon is added, so a TaskbarCreated broadcast arriving meanwhile
  // re-adds the icon.
  inTray_ = true;
  ShowWindow(window_, SW_HIDE);
  addTrayIcon();
}

void MainWindowHost::leaveTray(bool closing) {
  if (!inTray_) return;
  inTray_ = false;
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kTrayIconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
  // When closing, the icon is removed but the window stays hidden.
  if (closing) return;
  ShowWindow(window_, SW_SHOW);
  forceForeground(window_, false);
}

void MainWindowHost::onHotKey(int id) {
  const StopWindowState state = runControl().state();
  // The top bit of `GetAsyncKeyState` means the key is down now; `waitPumping` keeps messages
  // flowing while the key's release is awaited.
  auto keyDown = [](unsigned vk) { return (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0; };
  auto sleepPumping = [](unsigned ms) { platform::waitPumping(ms); };
  switch (id) {
    case kPlayHotKeyId:
      // The Play hot key toggles pause during a run. When idle, it waits until the hot key's keys
      // are released before playing, so they are not seen by the script.
      if (state == StopWindowState::Running || state == StopWindowState::Paused) {
        runner_.togglePause();
      } else if (state == StopWindowState::Idle) {
        HotKey key = parseHotKey(readSetting(settingsFile_, u"SET", kPlayHotKey.key), kPlayHotKey.fallback);
        waitForRelease(key, keyDown, sleepPumping);
        if (buttons_.enabled(MainButton::Play)) play();
      }
      break;
    case kRecordHotKeyId:
      // Rec needs its button enabled and the idle state.
      if (buttons_.enabled(MainButton::Rec) && state == StopWindowState::Idle) {
        HotKey key = parseHotKey(readSetting(settingsFile_, u"SET", kRecHotKey.key), kRecHotKey.fallback);
        waitForRelease(key, keyDown, sleepPumping);
        startRecording();
      }
      break;
    case kTrayHotKeyId:
      // The tray toggle works only while idle.
      if (state == StopWindowState::Idle) {
        if (inTray_) leaveTray();
        else goToTray();
      }
      break;
    default: break;
  }
}

void MainWindowHost::popLaunchMenu(POINT) {
  // The launch menu's entries come with the launch menu, which this program
  // does not have yet; the tray's left click opens it once it exists.
}

void MainWindowHost::autoPlayTick() {
  // Drains the queue in order while nothing runs. `play` runs synchronously, so each spec finishes
  // before the next is taken. A spec that fails to load is skipped and the next one is tried.
  while (!pendingRuns_.empty() && !closing_ && !inPlay_ && runControl().state() == StopWindowState::Idle) {
    Text spec = std::move(pendingRuns_.front());
    pendingRuns_.pop_front();
    if (load(spec, SpecForm::CommandLine, PathBase::CurrentFolder)) play();
  }
}

void MainWindowHost::anotherStart() {
  // Any state after Idle shows the notice naming the current caption; the window is brought back
  // in every case.
  if (runControl().state() > StopWindowState::Idle) {
    Text text = (japanese_ ? u"VORN実行中：" : u"VORN running: ") + caption_;
    showRunningNotice(text);
  }
  if (inTray_) leaveTray();
  ShowWindow(window_, SW_SHOW);
  keepOnDesktop(window_);
  forceForeground(window_, false);
}

void MainWindowHost::messageAction(MainAction action, WPARAM wParam, LPARAM lParam) {
  POINT cursor = {};
  // The cursor position is read once, for the menu actions.
  GetCursorPos(&cursor);
  switch (action) {
    case MainAction::None: break;
    case MainAction::StartScript:
      // Re-reads the stop key before playing, and plays only when a script is loaded.
      stopKey_ = parseHotKey(readSetting(settingsFile_, u"SET", kStopHotKey.key), kStopHotKey.fallback);
      if (hasScript()) play();
      break;
    case MainAction::PopLaunchMenu: popLaunchMenu(cursor); break;
    case MainAction::LeaveTray: leaveTray(); break;
    case MainAction::PopToolMenu: showToolMenu(cursor.x, cursor.y); break;
    case MainAction::GoToTray: goToTray(); break;
    case MainAction::LoadHandedOver:
    case MainAction::RunHandedOver: {
      // `takeSpecification` gets the handed-over specification from the settings file; an empty
      // one is ignored.
      Text spec = takeSpecification(settingsFile_);
      if (spec.empty()) break;
      if (action == MainAction::LoadHandedOver) {
        // Already resolved by the starter against its own current folder.
        load(spec, SpecForm::CommandLine, PathBase::CurrentFolder);
        break;
      }
      // Runs wait for their turn: one that comes during a run (or while an
      // earlier one waits) must neither be dropped nor replace that one.
      pendingRuns_.push_back(spec);
      autoPlayTick();
      break;
    }
    case MainAction::LoadSchedule:
      // The schedule and the launch menu load here once they exist.
      break;
    case MainAction::OfferedStopKey: {
      ui::win32::StopWindow& stop = runner_.stopWindow();
      // The held state records whether a run is active, whether the stop hot key is registered or
      // failed, and which key it is. `reclaimStopKey` decides whether the offered key should be
      // registered.
      StopKeyHold hold{runControl().state() > StopWindowState::Idle, stop.stopHotKeyRegistered(),
                       stop.stopHotKeyFailed(), stop.stopHotKey()};
      // Rebuilt from the pair `offerStopKey` posts: modifier in wParam, key in lParam.
      HotKey offered{static_cast<int>(lParam), static_cast<int>(wParam)};
      if (reclaimStopKey(hold, offered)) stop.registerStopHotKey(offered);
      break;
    }
    case MainAction::AnotherStart: anotherStart(); break;
  }
}

void MainWindowHost::dropped(HDROP drop) {
  std::vector<Text> paths;
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  // Only the first counts; the rest are not read.
  if (count > 0) {
    UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length > 0 && length < 32768) {
      // The extra character leaves room for the terminator `DragQueryFileW` writes; the string is
      // then cut to the copied length.
      std::wstring path(length + 1, L'\0');
      UINT got = DragQueryFileW(drop, 0, path.data(), length + 1);
      path.resize(got);
      paths.push_back(platform::fromWide(path));
    }
  }
  // The drop handle is freed before any early return.
  DragFinish(drop);
  // During a run the drop is read and released but ignored.
  if (runControl().state() > StopWindowState::Idle) return;
  DropResult result = droppedFile(paths, resolveShortcutFile, japanese_);
  if (!result.error.empty()) {
    showError(result.error);
    return;
  }
  if (result.specification.empty()) return;
  // A dropped script is loaded and played straight away.
  if (load(result.specification, SpecForm::Typed, PathBase::ProgramFolder)) play();
}

void MainWindowHost::exitActions() {
  // `closing_` makes exit run once and stops `autoPlayTick` from starting queued runs.
  if (closing_) return;
  // An active run is asked to stop at level 1.
  if (runControl().runActive()) runControl().setStopLevel(1);
  closing_ = true;
  for (int id : {kLaunchMenuHotKeyId, kPlayHotKeyId, kRecordHotKeyId, kTrayHotKeyId}) UnregisterHotKey(window_, id);
  // Whether the stop key was held is read before it is unregistered. After release it can be
  // offered to the other main windows, which may register it.
  const bool stopKeyHeld = runner_.stopWindow().stopHotKeyRegistered();
  runner_.stopWindow().unregisterStopHotKey();
  // Position and tray state are saved only in interactive modes. `inTray_` is read before
  // `leaveTray(true)` clears it.
  if (isInteractive(mode_)) {
    RECT r = {};
    GetWindowRect(window_, &r);
    writeSetting(settingsFile_, u"SET", u"Position",
                 fromUtf8(std::to_string(r.left) + "," + std::to_string(r.top)));
    const bool tray = inTray_;
    leaveTray(true);
    writeSetting(settingsFile_, u"SET", u"TaskTrayStart", tray ? u"1" : u"0");
  }
  if (stopKeyHeld) offerStopKey();
}

LRESULT MainWindowHost::handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  // Messages from WM_APP through 0xBFFF are first mapped to an action, given the run state and
  // whether the mode is interactive.
  if (message >= WM_APP && message <= 0xBFFF) {
    MainAction action = mainMessageAction(message, wParam, lParam, {runControl().state(), isInteractive(mode_)});
    // The tray, hand-over and another-start messages count as handled even when they map to no
    // action; other unmapped messages in the range fall through.
    if (action == MainAction::None && (message == kTrayIconMessage || message == kHandOverMessage ||
                                       message == kAnotherStartMessage)) return 0;
    if (action != MainAction::None) {
      messageAction(action, wParam, lParam);
      return 0;
    }
  }
  // Zero means the registered message is not known yet, and the check is skipped.
  if (taskbarCreated_ && message == taskbarCreated_) {
    if (inTray_) addTrayIcon();
    return 0;
  }
  switch (message) {
    case WM_COMMAND:
      // Only clicks from the five buttons' IDs, from `kButtonIdBase` to `kButtonIdBase + 4`, map
      // to a button.
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= kButtonIdBase && LOWORD(wParam) < kButtonIdBase + 5) {
        press(static_cast<MainButton>(LOWORD(wParam) - kButtonIdBase));
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (auto button = buttonForKey(static_cast<char16_t>(wParam))) {
        press(*button);
        return 0;
      }
      handled = false;
      return 0;
    case WM_CHAR:
      // The character from a key already acted on in WM_KEYDOWN is swallowed; other keys go on to
      // default handling.
      if (buttonForKey(static_cast<char16_t>(wParam))) return 0;
      handled = false;
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Alt and F10 alone would open the window menu.
      if (wParam == VK_MENU || wParam == VK_F10) return 0;
      handled = false;
      return 0;
    case WM_RBUTTONDOWN: {
      RECT w = {};
      GetWindowRect(window_, &w);
      // The tool menu opens on a right click only in states before Running. The click's client
      // coordinates are added to the window's outer corner.
      if (runControl().state() < StopWindowState::Running)
        showToolMenu(w.left + static_cast<short>(LOWORD(lParam)) + 5, w.top + static_cast<short>(HIWORD(lParam)) + 20);
      return 0;
    }
    case WM_HOTKEY: onHotKey(static_cast<int>(wParam)); return 0;
    case WM_TIMER:
      if (wParam == kTickTimer) autoPlayTick();
      return 0;
    case WM_DROPFILES: dropped(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_SIZE: layoutButtons(); break;
    case WM_SYSCOMMAND: {
      // The low four bits of a system command are masked per the Windows convention. The custom
      // Minimize entry is compared against the full wParam.
      const WPARAM command = wParam & 0xFFF0;
      if (wParam == kMinimizeEntryId || command == SC_MINIMIZE) {
        // Minimizing grays the custom entry; SC_RESTORE below enables it again.
        EnableMenuItem(GetSystemMenu(window_, FALSE), kMinimizeEntryId, MF_BYCOMMAND | MF_GRAYED);
        ShowWindow(window_, SW_MINIMIZE);
        return 0;
      }
      if (command == SC_RESTORE) {
        EnableMenuItem(GetSystemMenu(window_, FALSE), kMinimizeEntryId, MF_BYCOMMAND | MF_ENABLED);
        break;
      }
      if (command == SC_CLOSE) {
        // Close goes to the tray instead of closing unless CloseBtn's first field is 1, the window
        // is already in the tray, or the mode is not interactive.
        const bool closes = ui::firstFieldIsOne(readSetting(settingsFile_, u"SET", u"CloseBtn")) || inTray_ ||
                            !isInteractive(mode_);
        if (!closes) {
          goToTray();
          return 0;
        }
      }
      break;
    }
    case WM_CLOSE:
      // Exit actions run before the window is destroyed, so the window still exists for position
      // saving and unregistering hot keys.
      exitActions();
      DestroyWindow(window_);
      return 0;
    default: break;
  }
  // Anything not handled above goes to the window procedure's defaults.
  handled = false;
  return 0;
}

}  // namespace vorn::host
