/*
 * Win32 groundwork shared by the dialog forms. It provides a hidden popup window subclassed so
 * that a DialogForm receives its messages, controls that get the form's font, text measuring, and
 * fonts built from the run's dialog settings. runModal places the window through placeDialog,
 * disables the owner, and pumps the thread's messages until the form is done. It handles Esc and
 * Enter itself before IsDialogMessageW. The place where each kind of dialog closes is kept for the
 * next dialog of that kind.
 */
#include "builtins/dialogs/win32/dialog_form.h"
#include <algorithm>
#include "builtins/windows/later_windows.h"
#include "platform/scope_guard.h"
#include "platform/win32/wide.h"

namespace vorn::builtins::dialogs::win32 {

using platform::win32::WindowDc;

namespace {

// Window properties link the form window to its DialogForm and keep the procedure it had before
// subclassing, so messages can be chained back to it.
constexpr wchar_t kFormProperty[] = L"vorn.dialogForm";
constexpr wchar_t kOriginalProcProperty[] = L"vorn.dialogFormProc";

// One remembered place per DialogKind value, indexed by its number. It stays empty until a dialog
// of that kind has closed.
std::optional<DialogPoint> lastPlace[3];

ScreenRect rectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

ScreenRect monitorOf(HWND window) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  // With a null window, MONITOR_DEFAULTTOPRIMARY gives the primary monitor. If the lookup still
  // fails, the primary screen's size at the origin is used.
  HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
  if (monitor && GetMonitorInfoW(monitor, &info)) return rectOf(info.rcMonitor);
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ScreenRect desktopRect() {
  // The virtual screen covers every monitor, so left and top are negative when a monitor sits left
  // of or above the primary one.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

FormContext formContext(const RunServices& run) {
  FormContext context;
  if (run.windows) {
    context.owner = reinterpret_cast<HWND>(run.windows->programWindow(ProgramWindow::Main));
    context.settings = run.windows->dialogSettings();
  }
  return context;
}

int pixelsOfPoints(int64_t points) {
  WindowDc screen;
  // 96 dpi is used when no screen DC is available. Example: 9 points at 96 dpi gives 9 x 96 / 72 =
  // 12 pixels. Zero or a negative size gives 1.
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
  // A size past any screen stays a size a font can have.
  const int64_t pixels = std::clamp<int64_t>(points, -100000, 100000) * dpi / 72;
  return static_cast<int>(std::max<int64_t>(pixels, 1));
}

UniqueFont dialogFont(const DialogSettings& settings, const wchar_t* ownFace, int ownPixels) {
  LOGFONTW spec = {};
  spec.lfCharSet = DEFAULT_CHARSET;
  spec.lfQuality = DEFAULT_QUALITY;
  // The run's font is used only when it has both a name and a positive size; otherwise the form's
  // own face and pixel size are used. A negative lfHeight asks GDI for that character height.
  if (!settings.fontName.empty() && settings.fontSize > 0) {
    spec.lfHeight = -pixelsOfPoints(settings.fontSize);
    std::wstring face = platform::toWide(settings.fontName);
    // spec is zeroed, so copying at most LF_FACESIZE - 1 characters always leaves a terminator.
    // Longer names are cut.
    wcsncpy(spec.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  } else {
    spec.lfHeight = -ownPixels;
    wcsncpy(spec.lfFaceName, ownFace, LF_FACESIZE - 1);
  }
  return UniqueFont(CreateFontIndirectW(&spec));
}

SIZE measureText(HFONT font, const std::wstring& text) {
  WindowDc screen;
  HGDIOBJ old = SelectObject(screen.get(), font);
  RECT r = {0, 0, 0, 0};
  // DT_CALCRECT only measures. DT_NOPREFIX counts "&" as a character. Without DT_WORDBREAK, the
  // width is that of the longest line and the height grows with each line break. An empty text
  // measures 0 by 0.
  if (!text.empty())
    DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
  SelectObject(screen.get(), old);
  return {r.right - r.left, r.bottom - r.top};
}

void bringProgramForward(HWND mainWindow) {
  if (!mainWindow) return;
  DWORD savedTimeout = 0;
  // The foreground lock timeout is set to 0 for the call, so SetForegroundWindow can take the
  // foreground. The guard restores the saved value afterwards, but only if it could be read.
  const bool saved = SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedTimeout, 0);
  // No SPIF_UPDATEINIFILE: the user's profile never sees the change.
  SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
  platform::ScopeGuard restore([&] {
    if (saved)
      SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(uintptr_t(savedTimeout)), 0);
  });
  SetForegroundWindow(mainWindow);
}

void registerFormClass(const wchar_t* className, HBRUSH background) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &existing)) return;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  // DefWindowProcW is the class procedure. createForm subclasses each form and chains the messages
  // it does not handle back to this procedure.
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
}

DialogForm::~DialogForm() {
  if (HWND form = window_.get()) {
    // The form pointer is removed first, so a message that arrives while the procedure is being
    // restored goes to the original procedure instead of this object.
    RemovePropW(form, kFormProperty);
    if (auto original = reinterpret_cast<WNDPROC>(GetPropW(form, kOriginalProcProperty))) {
      SetWindowLongPtrW(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      RemovePropW(form, kOriginalProcProperty);
    }
  }
}

bool DialogForm::createForm(const wchar_t* className, const std::wstring& caption, HWND owner, int clientWidth,
                            int clientHeight, DWORD extraExStyle) {
  registerFormClass(className, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | extraExStyle;
  RECT frame = {0, 0, clientWidth, clientHeight};
  // The client size is grown to the outer frame for these styles. The window is created at (0, 0)
  // without WS_VISIBLE, and runModal moves and shows it later.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  window_.reset(CreateWindowExW(exStyle, className, caption.c_str(), style, 0, 0, frame.right - frame.left,
                                frame.bottom - frame.top, owner, nullptr, GetModuleHandleW(nullptr), nullptr));
  HWND form = window_.get();
  if (!form) return false;
  // Messages sent during CreateWindowExW reach DefWindowProcW; only from here on does formProc
  // route them to handleMessage.
  SetPropW(form, kFormProperty, this);
  LONG_PTR original = SetWindowLongPtrW(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(formProc));
  SetPropW(form, kOriginalProcProperty, reinterpret_cast<HANDLE>(original));
  return true;
}

HWND DialogForm::addControl(const wchar_t* className, const std::wstring& text, DWORD style, int x, int y,
                            int width, int height, int id, HWND parent, DWORD exStyle) {
  // The control id travels in the menu parameter. The parent defaults to the form. When creation
  // fails, null is returned and no font is set.
  HWND control = CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width,
                                 height, parent ? parent : hwnd(), reinterpret_cast<HMENU>(intptr_t(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control && font_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

LRESULT CALLBACK DialogForm::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without the property (before createForm sets it, or after the destructor removes it), the
  // message goes to the original procedure.
  auto* form = static_cast<DialogForm*>(GetPropW(hwnd, kFormProperty));
  if (form) return form->handleMessage(message, wParam, lParam);
  auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kOriginalProcProperty));
  return original ? CallWindowProcW(original, hwnd, message, wParam, lParam)
                  : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT DialogForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      cancel();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
        cancel();
        return 0;
      }
      break;
    case DM_GETDEFID:
      // IsDialogMessageW asks the form for its default button. Returning 0 reports none, so Enter
      // gets no system default.
      return defaultCommand_ ? MAKELRESULT(defaultCommand_, DC_HASDEFID) : 0;
    default:
      break;
  }
  auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd(), kOriginalProcProperty));
  return original ? CallWindowProcW(original, hwnd(), message, wParam, lParam)
                  : DefWindowProcW(hwnd(), message, wParam, lParam);
}

// Enter presses the focused push button, else the default one; without
// either it does nothing (the system's fallback would be OK, which a box
// without an OK button must not give).
bool DialogForm::enterPressed() {
  HWND focus = GetFocus();
  wchar_t kind[16] = {};
  if (focus) GetClassNameW(focus, kind, 16);
  // An open drop-down list keeps Enter: false lets the message go on to IsDialogMessageW and the
  // list.
  if (_wcsicmp(kind, L"ComboBox") == 0 && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0)) return false;
  if (_wcsicmp(kind, L"Button") == 0) {
    const LONG type = GetWindowLongW(focus, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      SendMessageW(focus, BM_CLICK, 0, 0);
      return true;
    }
  }
  if (defaultCommand_) {
    if (HWND button = GetDlgItem(hwnd(), defaultCommand_)) SendMessageW(button, BM_CLICK, 0, 0);
  }
  // Returns true even when nothing was clicked, so the loop swallows Enter instead of passing it
  // on.
  return true;
}

void DialogForm::finish(int result) {
  // Only the first result counts; later presses do nothing.
  if (done_) return;
  done_ = true;
  result_ = result;
  // A button pressed from another process arrives as a sent message, which
  // does not end the loop's GetMessage: a posted one wakes it.
  PostMessageW(hwnd(), WM_NULL, 0, 0);
}

int DialogForm::runModal(DialogKind kind, std::optional<DialogPoint> requested, const FormContext& context,
                         HWND initialFocus) {
  HWND form = hwnd();
  RECT frame = {};
  // Placement reads the finished outer size, so the form's size must be final before runModal is
  // called.
  GetWindowRect(form, &frame);
  const ScreenRect mainMonitor = monitorOf(context.owner);
  ScreenRect formMonitor;
  if (auto htmlForm = reinterpret_cast<HWND>(windows::laterProgramWindow(windows::LaterWindow::Form, 0));
      htmlForm && IsWindowVisible(htmlForm))
    formMonitor = monitorOf(htmlForm);
  const ScreenRect centre =
      centreAreaFor(mainMonitor, formMonitor, GetSystemMetrics(SM_CMONITORS), context.settings.noForm);
  // A reference: the place read here is also where the closing place is written back.
  std::optional<DialogPoint>& remembered = lastPlace[static_cast<size_t>(kind)];
  const DialogPoint at = placeDialog(requested, remembered, frame.right - frame.left, frame.bottom - frame.top,
                                     centre, desktopRect());

  const bool ownerWasEnabled = context.owner && IsWindowEnabled(context.owner);
  // Disabling the owner makes the form modal to it. An owner that was already disabled is left
  // alone and is not enabled afterwards.
  if (ownerWasEnabled) EnableWindow(context.owner, FALSE);
  SetWindowPos(form, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(form);
  if (initialFocus) SetFocus(initialFocus);

  MSG msg;
  while (!done_) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // A result of 0 means WM_QUIT and -1 means an error. Either way, the form is cancelled and the
    // loop is left.
    if (got <= 0) {
      // Handed on to the program's loop, which ends the program.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      cancel();
      break;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && (msg.hwnd == form || IsChild(form, msg.hwnd))) {
      // An open drop-down list takes its own Esc.
      HWND focus = GetFocus();
      wchar_t kind_[16] = {};
      if (focus) GetClassNameW(focus, kind_, 16);
      if (!(_wcsicmp(kind_, L"ComboBox") == 0 && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0))) {
        cancel();
        continue;
      }
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && (msg.hwnd == form || IsChild(form, msg.hwnd)) &&
        enterPressed())
      continue;
    // IsDialogMessageW provides Tab, arrow and mnemonic navigation between the controls. Other
    // messages are dispatched normally, since GetMessageW takes messages for every window of the
    // thread.
    if (IsDialogMessageW(form, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner comes back before the form goes, so it gets the activation.
  if (ownerWasEnabled) EnableWindow(context.owner, TRUE);
  GetWindowRect(form, &frame);
  // The stored place is where the form stands when it closes, after any move by the user.
  remembered = DialogPoint{frame.left, frame.top};
  // The form is only hidden here, not destroyed.
  ShowWindow(form, SW_HIDE);
  return result_;
}

}  // namespace vorn::builtins::dialogs::win32
