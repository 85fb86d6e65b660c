// A small modal window of our own rather than MessageBox, so the error
// report has the form's class name.
#include "ui/win32/script_message_box.h"
#include <algorithm>
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide.h"

namespace vorn::ui::win32 {

using platform::win32::UniqueFont;
using platform::win32::UniqueWindow;
using platform::win32::WindowDc;

namespace {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kMaxTextWidth = 560;

struct BoxState {
  bool done = false;
};

// A button pressed from another process arrives as a sent message, which
// does not end the loop's GetMessage: a posted one wakes it.
void finish(HWND hwnd, BoxState* state) {
  // Messages that arrive before the state is attached or after it is detached are ignored.
  if (!state) return;
  state->done = true;
  PostMessageW(hwnd, WM_NULL, 0, 0);
}

// OK, Esc (IDCANCEL from IsDialogMessageW) and closing the window all end the loop; everything
// else goes to the default procedure.
LRESULT CALLBACK boxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        finish(hwnd, state);
        return 0;
      }
      break;
    case WM_CLOSE:
      finish(hwnd, state);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClass() {
  // Checked once per process. A class already registered under this name, such as by MSGBOX, is
  // reused. A failed registration leaves the flag false, so the next call tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kScriptMessageBoxClass, &existing)) {
    registered = true;
    return;
  }
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = boxProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kScriptMessageBoxClass;
  registered = RegisterClassExW(&wc) != 0;
}

// A lone CR (the location's line break) shows as a break in a static text.
std::wstring shownText(TextView text) {
  std::wstring out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r') {
      // A CR followed by LF is consumed as one break: "a\rb" and "a\r\nb" both give "a\r\nb",
      // never a doubled break.
      out += L"\r\n";
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      out += L"\r\n";
    } else {
      out += static_cast<wchar_t>(c);
    }
  }
  return out;
}

}  // namespace

void showScriptMessage(HWND owner, TextView caption, TextView text) {
  registerClass();
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  UniqueFont font;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    font.reset(CreateFontIndirectW(&metrics.lfMessageFont));
  // If the metrics or the font cannot be had, the stock GUI font is used; only the created font is
  // owned here.
  HFONT used = font ? font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

  const std::wstring body = shownText(text);
  // With DT_CALCRECT, the text is wrapped at 560 pixels and the height it needs is written back
  // into textRect. A short line also narrows the width.
  RECT textRect = {0, 0, kMaxTextWidth, 0};
  {
    WindowDc screen;
    HGDIOBJ old = SelectObject(screen.get(), used);
    DrawTextW(screen.get(), body.c_str(), static_cast<int>(body.size()), &textRect,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(screen.get(), old);
  }
  // The minimums keep the text at least as wide as the button and give empty text one line's
  // height.
  const int textWidth = std::max<int>(textRect.right, kButtonWidth);
  const int textHeight = std::max<int>(textRect.bottom, 16);
  const int clientWidth = textWidth + 2 * kMargin;
  // Margin, text, margin, button, margin. Example: 200x32 of text gives a 224x92 client area
  // (200+24 wide, 32+36+24 high).
  const int clientHeight = textHeight + 3 * kMargin + kButtonHeight;

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  RECT frame = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Centred on the primary screen, from the outer size that AdjustWindowRectEx derived from the
  // client size.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

  BoxState state;
  UniqueWindow window(CreateWindowExW(exStyle, kScriptMessageBoxClass, platform::toWide(caption).c_str(), style,
                                      x, y, width, height, owner, nullptr, GetModuleHandleW(nullptr), nullptr));
  HWND box = window.get();
  if (!box) {
    // Never lose the report: the system's box still shows it.
    MessageBoxW(owner, body.c_str(), platform::toWide(caption).c_str(), MB_OK | MB_TOPMOST);
    return;
  }
  // The state pointer is set before the procedure is replaced, so every message that reaches
  // boxProc can finish the loop.
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  // MSGBOX registers the same class with a plain procedure: this box's
  // messages come here whoever registered it.
  SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(boxProc));
  HWND label = CreateWindowExW(0, L"STATIC", body.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                               kMargin, kMargin, textWidth, textHeight, box, nullptr, nullptr, nullptr);
  HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            (clientWidth - kButtonWidth) / 2, textHeight + 2 * kMargin, kButtonWidth,
                            kButtonHeight, box, reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(used), FALSE);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(used), FALSE);

  // The owner is re-enabled only if this box disabled it, so an owner that was already disabled
  // stays disabled.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(box, SW_SHOWNORMAL);
  SetForegroundWindow(box);
  SetFocus(ok);

  MSG msg;
  while (!state.done) {
    // Every thread window is pumped, so other windows keep working while the box waits. An error
    // (-1) just leaves the loop.
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // Handed on to the program's loop, which ends the program.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Gives Tab, Enter on the default OK button and Esc as IDCANCEL.
    if (IsDialogMessageW(box, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  // Detached because `state` lives on this stack: a message that reaches the box after the return
  // then finds no state.
  SetWindowLongPtrW(box, GWLP_USERDATA, 0);
}

}  // namespace vorn::ui::win32
