// Input logging by window subclass (input_watch.h).
#include "input_watch.h"
#include "command_words.h"
#include "event_log.h"
#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>
#include <string>

namespace vorn::target {

namespace {

// Builds the " x=… y=…" suffix shared by the button, wheel and drop lines.
std::string point(int x, int y) { return " x=" + std::to_string(x) + " y=" + std::to_string(y); }

// Key messages pack the repeat count into bits 0-15 of lParam and the scan code into bits 16-23.
// For example, lParam 0x001E0001 gives scan code 0x1E and repeat 1.
void logKey(const char* name, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  eventLog().write(std::string(name) + " " + windowField(hwnd) + " vk=" + hex(wParam, 2) +
                   " scan=" + hex((lParam >> 16) & 0xFF, 2) +
                   " repeat=" + std::to_string(lParam & 0xFFFF));
}

void logChar(const char* name, HWND hwnd, WPARAM code) {
  std::string line = std::string(name) + " " + windowField(hwnd) + " code=" + hex(code, 4);
  // Units below 0xD800 or from 0xE000 to 0xFFFF are whole characters, quoted as one UTF-16 unit.
  // Lone surrogate halves (0xD800-0xDFFF) and values above 0x10FFFF log only the code field.
  if (code < 0xD800 || (code > 0xDFFF && code <= 0xFFFF)) {
    wchar_t unit = wchar_t(code);
    line += " " + quoteText(utf8(std::wstring_view(&unit, 1)));
  } else if (code > 0xFFFF && code <= 0x10FFFF) {
    // WM_UNICHAR carries a whole code point.
    wchar_t pair[2] = {wchar_t(0xD800 + ((code - 0x10000) >> 10)),
                       wchar_t(0xDC00 + ((code - 0x10000) & 0x3FF))};
    // Worked example for U+1F600: 0x1F600 - 0x10000 = 0xF600. The high unit is 0xD800 + (0xF600 >>
    // 10) = 0xD83D and the low unit is 0xDC00 + (0xF600 & 0x3FF) = 0xDE00.
    line += " " + quoteText(utf8(std::wstring_view(pair, 2)));
  }
  eventLog().write(line);
}

void logButton(const char* name, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // GET_X_LPARAM and GET_Y_LPARAM read signed client coordinates, so points left of or above the
  // client area stay negative. GET_KEYSTATE_WPARAM takes the MK_ flags from the low word of
  // wParam.
  eventLog().write(std::string(name) + " " + windowField(hwnd) +
                   point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) +
                   " mk=" + hex(GET_KEYSTATE_WPARAM(wParam), 4));
}

void logXButton(const char* name, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // X-button messages carry the button number in the high word of wParam, next to the key-state
  // flags in the low word.
  eventLog().write(std::string(name) + " " + windowField(hwnd) +
                   " button=" + std::to_string(GET_XBUTTON_WPARAM(wParam)) +
                   point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) +
                   " mk=" + hex(GET_KEYSTATE_WPARAM(wParam), 4));
}

// Wheel messages carry screen coordinates; the log has client ones.
void logWheel(const char* name, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Converts in place, relative to the window that received the message.
  ScreenToClient(hwnd, &at);
  eventLog().write(std::string(name) + " " + windowField(hwnd) +
                   " delta=" + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)) +
                   point(at.x, at.y) + " mk=" + hex(GET_KEYSTATE_WPARAM(wParam), 4));
}

void logDroppedFiles(HWND hwnd, HDROP drop) {
  POINT at = {};
  // The point comes back in client coordinates. The result is nonzero only when the drop landed
  // inside the client area.
  BOOL client = DragQueryPoint(drop, &at);
  std::string line = "wm_dropfiles " + windowField(hwnd) + point(at.x, at.y) +
                     " client=" + (client ? "1" : "0");
  // Index 0xFFFFFFFF asks for the number of dropped files rather than a name.
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The first call returns the length without the terminator, and +1 makes room for it; the
    // resize then trims to the characters actually copied.
    std::wstring name(size_t(DragQueryFileW(drop, i, nullptr, 0)) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), UINT(name.size())));
    line += " " + quoteText(utf8(name));
  }
  eventLog().write(line);
}

// One subclass procedure for the top window and every child. It logs the listed input messages and
// passes every message except WM_DROPFILES on to DefSubclassProc.
LRESULT CALLBACK watch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                       DWORD_PTR) {
  switch (message) {
    case WM_KEYDOWN: logKey("wm_keydown", hwnd, wParam, lParam); break;
    case WM_KEYUP: logKey("wm_keyup", hwnd, wParam, lParam); break;
    case WM_SYSKEYDOWN: logKey("wm_syskeydown", hwnd, wParam, lParam); break;
    case WM_SYSKEYUP: logKey("wm_syskeyup", hwnd, wParam, lParam); break;
    case WM_CHAR: logChar("wm_char", hwnd, wParam); break;
    case WM_SYSCHAR: logChar("wm_syschar", hwnd, wParam); break;
    case WM_DEADCHAR: logChar("wm_deadchar", hwnd, wParam); break;
    case WM_SYSDEADCHAR: logChar("wm_sysdeadchar", hwnd, wParam); break;
    case WM_UNICHAR:
      // UNICODE_NOCHAR only asks whether WM_UNICHAR is understood.
      if (wParam != UNICODE_NOCHAR) logChar("wm_unichar", hwnd, wParam);
      break;
    case WM_LBUTTONDOWN: logButton("wm_lbuttondown", hwnd, wParam, lParam); break;
    case WM_LBUTTONUP: logButton("wm_lbuttonup", hwnd, wParam, lParam); break;
    case WM_LBUTTONDBLCLK: logButton("wm_lbuttondblclk", hwnd, wParam, lParam); break;
    case WM_RBUTTONDOWN: logButton("wm_rbuttondown", hwnd, wParam, lParam); break;
    case WM_RBUTTONUP: logButton("wm_rbuttonup", hwnd, wParam, lParam); break;
    case WM_RBUTTONDBLCLK: logButton("wm_rbuttondblclk", hwnd, wParam, lParam); break;
    case WM_MBUTTONDOWN: logButton("wm_mbuttondown", hwnd, wParam, lParam); break;
    case WM_MBUTTONUP: logButton("wm_mbuttonup", hwnd, wParam, lParam); break;
    case WM_MBUTTONDBLCLK: logButton("wm_mbuttondblclk", hwnd, wParam, lParam); break;
    case WM_XBUTTONDOWN: logXButton("wm_xbuttondown", hwnd, wParam, lParam); break;
    case WM_XBUTTONUP: logXButton("wm_xbuttonup", hwnd, wParam, lParam); break;
    case WM_XBUTTONDBLCLK: logXButton("wm_xbuttondblclk", hwnd, wParam, lParam); break;
    case WM_MOUSEWHEEL: logWheel("wm_mousewheel", hwnd, wParam, lParam); break;
    case WM_MOUSEHWHEEL: logWheel("wm_mousehwheel", hwnd, wParam, lParam); break;
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      logDroppedFiles(hwnd, drop);
      // The drop handle is released here and 0 is returned without DefSubclassProc, so the
      // window's own procedure never sees the freed handle.
      DragFinish(drop);
      return 0;
    }
    // The subclass is removed on the last message a window receives; the message still goes on
    // below to the window's own handling.
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, watch, id); break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

BOOL CALLBACK watchChild(HWND child, LPARAM) {
  // Uses the same id 1 as the top window. Returning TRUE keeps the enumeration going.
  SetWindowSubclass(child, watch, 1, 0);
  return TRUE;
}

}  // namespace

void watchInput(HWND top) {
  // Setting it twice only updates the one subclass of that id.
  SetWindowSubclass(top, watch, 1, 0);
  // EnumChildWindows also visits children of children, so nested controls are watched. Windows
  // created after this call are not.
  EnumChildWindows(top, watchChild, 0);
}

}  // namespace vorn::target
