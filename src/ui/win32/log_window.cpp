// The log window: memo updates, fonts and placement.
#include "ui/win32/log_window.h"
#include "platform/language.h"
#include <algorithm>
#include "platform/codepage.h"
#include "platform/win32/wide.h"

namespace vorn::ui::win32 {

namespace {

// Posted to the log window to apply the pending memo update at the next pump step.
constexpr UINT kApplyMemo = WM_APP + 1;
constexpr int kClientWidth = 215, kClientHeight = 81;
constexpr int kMemoId = 1;
constexpr int kDefaultFontPixels = 13;
constexpr int kReachMargin = 60;  // this much of the window stays on the desktop

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

LogWindow::LogWindow(RunLog& log) : log_(log) {}

LogWindow::~LogWindow() { log_.setView(nullptr); }

bool LogWindow::create() {
  if (!createWindow(kLogWindowClass, WS_EX_TOPMOST, WS_OVERLAPPEDWINDOW, L"vorn", 0, 0,
                    kClientWidth, kClientHeight))
    return false;
  // The memo fills the client area, and WM_SIZE keeps it that way.
  memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                              ES_AUTOHSCROLL | ES_NOHIDESEL,
                          0, 0, kClientWidth, kClientHeight, hwnd(),
                          reinterpret_cast<HMENU>(kMemoId), GetModuleHandleW(nullptr), nullptr);
  if (!memo_) return false;
  // The default limit of 30,000 characters drops later text without a word.
  SendMessageW(memo_, EM_SETLIMITTEXT, 0, 0);
  hookControl(memo_, memoHook, this);
  applyFont(std::nullopt);
  // Set last, so RunLog calls the view only once the memo and font exist. The destructor clears
  // it, so a destroyed window is never called.
  log_.setView(this);
  return true;
}

// Applies the update before the edit control answers, then returns false so the message goes on to
// the control.
bool LogWindow::memoHook(void* owner, HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
  // A reader, in this process or another, sees every line printed so far.
  if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH)
    static_cast<LogWindow*>(owner)->applyMemoUpdate();
  return false;
}

void LogWindow::memoUpdatePending() {
  // At most one message is in the queue; the flag clears when kApplyMemo arrives. Without a
  // window, nothing is posted and the update stays in the display buffer.
  if (updatePosted_ || !hwnd()) return;
  updatePosted_ = PostMessageW(hwnd(), kApplyMemo, 0, 0) != 0;
  // Without a posted message (a full queue) the update cannot wait.
  if (!updatePosted_) applyMemoUpdate();
}

void LogWindow::applyMemoUpdate() {
  // Done even when there is no memo update to apply, because showForPrint sets it independently.
  if (reachCheckDue_) {
    reachCheckDue_ = false;
    keepReachable();
  }
  if (!memo_ || !log_.display().updatePending()) return;
  MemoUpdate update = log_.display().takeUpdate();
  std::wstring text = platform::toWide(update.text);
  // A replace sets the whole text. Otherwise the first dropChars characters are removed and the
  // new text is appended at the end.
  if (update.replace) {
    SendMessageW(memo_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  } else {
    // Cutting the front lines costs a fraction of a new text under Wine.
    if (update.dropChars > 0) {
      SendMessageW(memo_, EM_SETSEL, 0, static_cast<LPARAM>(update.dropChars));
      SendMessageW(memo_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    }
    LRESULT end = SendMessageW(memo_, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(memo_, EM_SETSEL, end, end);
    SendMessageW(memo_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // The caret is moved to the end and scrolled into view, so the newest line stays visible.
  LRESULT end = SendMessageW(memo_, WM_GETTEXTLENGTH, 0, 0);
  SendMessageW(memo_, EM_SETSEL, end, end);
  SendMessageW(memo_, EM_SCROLLCARET, 0, 0);
}

void LogWindow::applyFont(const std::optional<LogFont>& font) {
  LOGFONTW spec = {};
  spec.lfCharSet = DEFAULT_CHARSET;
  spec.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  Text name;
  if (font) {
    name = font->name;
    if (font->size > 0) {
      platform::win32::WindowDc screen;
      // Points to pixels: 10 points at 96 dpi gives -MulDiv(10, 96, 72) = -13. A negative height
      // asks for that character height.
      spec.lfHeight = -MulDiv(font->size, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    } else {
      // A configured font without a size gets 13 pixels, the same as the default font.
      spec.lfHeight = -kDefaultFontPixels;
    }
  } else {
    name = japaneseUi() ? u"ＭＳ ゴシック" : u"Courier New";
    spec.lfHeight = -kDefaultFontPixels;
  }
  // One slot is kept free so that the zero-initialised face name stays terminated.
  name.resize(std::min<size_t>(name.size(), LF_FACESIZE - 1));
  std::copy(name.begin(), name.end(), spec.lfFaceName);
  HFONT created = CreateFontIndirectW(&spec);
  // If the font cannot be created, the memo keeps its current font.
  if (!created) return;
  SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
  // font_ holds the font the memo now uses until the next one replaces it.
  font_.reset(created);
}

void LogWindow::showForPrint() {
  // Only a hidden window is placed, so a visible window the user moved stays where it is.
  if (!IsWindowVisible(hwnd())) showPlaced();
  // Once per batch, not per PRINT: each Win32 call costs under Wine.
  reachCheckDue_ = true;
}

void LogWindow::hideLog() { ShowWindow(hwnd(), SW_HIDE); }

void LogWindow::showPlaced() {
  placeOnShow();
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

void LogWindow::placeOnShow() {
  SetWindowTextW(hwnd(), platform::toWide(title_).c_str());
  RECT own;
  GetWindowRect(hwnd(), &own);
  int left = own.left, top = own.top;
  // The first placement follows the main window: below it when its top is less than this window's
  // height, otherwise above it. Example: main top 50 and height 120 put this window at the main
  // window's bottom.
  if (!placed_ && main_) {
    placed_ = true;
    RECT main;
    GetWindowRect(main_, &main);
    left = main.left;
    top = main.top < height(own) ? main.bottom : main.top - height(own);
  }
  RECT desk = virtualDesktop();
  // Pulled inside the virtual desktop's left and top edges. Past the right or bottom edge, it is
  // moved back so that up to 40 pixels show: a width of 230 gives desk.right - 40.
  left = std::max<int>(left, desk.left);
  top = std::max<int>(top, desk.top);
  if (left >= desk.right) left = desk.right - std::min(width(own), 40);
  if (top >= desk.bottom) top = desk.bottom - std::min(height(own), 40);
  SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LogWindow::keepReachable() {
  RECT own, desk = virtualDesktop();
  GetWindowRect(hwnd(), &own);
  int left = own.left, top = own.top;
  // Up to half the width may hang off the left edge: a width of 200 allows left -100. At least
  // kReachMargin pixels stay visible at the right and bottom, and the top never goes above the
  // desktop, which keeps the caption reachable.
  if (left < desk.left - width(own) / 2) left = desk.left - width(own) / 2;
  if (left >= desk.right - kReachMargin) left = desk.right - kReachMargin;
  if (top < desk.top) top = desk.top;
  if (top >= desk.bottom - kReachMargin) top = desk.bottom - kReachMargin;
  // SetWindowPos is called only when something moved.
  if (left != own.left || top != own.top)
    SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LogWindow::logPrint(bool show, const POINT* topLeft, const SIZE* size) {
  log_.setShowOnPrint(show);
  if (topLeft) {
    // An explicit position counts as placed, so later shows do not put the window next to the main
    // window. A null size keeps the current size.
    placed_ = true;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (size ? 0 : SWP_NOSIZE);
    SetWindowPos(hwnd(), nullptr, topLeft->x, topLeft->y, size ? size->cx : 0,
                 size ? size->cy : 0, flags);
  }
  if (show) {
    if (!IsWindowVisible(hwnd())) showPlaced();
  } else {
    hideLog();
  }
}

void LogWindow::placeBeside(const RECT& anchor, int margin) {
  RECT own, desk = virtualDesktop();
  GetWindowRect(hwnd(), &own);
  int left = anchor.left;
  // Same rule as the first placement in placeOnShow, but against `anchor`, and with `margin`
  // pixels when the window lies past the right or bottom edge.
  int top = anchor.top < height(own) ? anchor.bottom : anchor.top - height(own);
  left = std::max<int>(left, desk.left);
  top = std::max<int>(top, desk.top);
  if (left >= desk.right) left = desk.right - margin;
  if (top >= desk.bottom) top = desk.bottom - margin;
  SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT LogWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kApplyMemo:
      // Cleared first, so an update that arrives while this one is applied posts a new message.
      updatePosted_ = false;
      applyMemoUpdate();
      return 0;
    case WM_SIZE:
      if (memo_) MoveWindow(memo_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_CLOSE:
      // The window lives as long as the program: closing only hides it.
      hideLog();
      return 0;
    default:
      return BaseWindow::handleMessage(message, wParam, lParam);
  }
}

}  // namespace vorn::ui::win32
