// Test tool: drives the windows of another process the way a user would, and
// reads back what they show.
//   ui_driver COMMAND [window] [control] [arguments...]
// Window (top-level, first match in z-order; waited for up to --timeout MS,
// default 20000): --class NAME, --title TEXT, --visible, --handle HEX.
// Control (a child of that window, in child order): --child-class NAME,
// --has-text TEXT (a window with a child of that text),
// --child-text TEXT (ampersands ignored), --child-id N, --index N (the Nth
// match from 0). Without control options the window itself is the target.
// Commands:
//   find          prints the handle (hex); exit 0, or 2 when none appeared
//   gone          waits until no window matches
//   list          one line per child: handle class id visible "text" left top right bottom
//                 (CR, LF and TAB in the text written \r, \n, \t)
//                 (screen coordinates) checked/selected state
//   rect          "left top right bottom" of the target, then the client size
//   text          the target's text (WM_GETTEXT)
//   settext TEXT  sets the target's text (WM_SETTEXT)
//   click         BM_CLICK on the target (a button)
//   mouse X Y     a real left click at screen point (X, Y)
//   check [0|1]   BM_SETCHECK (a check box or radio button), default 1
//   select N [1|0] a list box line selected (LB_SETSEL) or a combo box entry chosen
//   keys K...     real key presses to the foreground window: names (Enter Esc
//                 Tab Down Up Left Right Space Alt F4) or text:WORDS typed as characters
//   close         WM_CLOSE posted to the window
//   command ID    WM_COMMAND ID posted to the window
//   region X,Y... for each point (window coordinates): 1 inside the window's
//                 region, 0 outside; "none" when it has no region
//   layered       exstyle, then "key alpha flags" of the layered attributes, or "none"
//   pixel X Y     the screen pixel at (X, Y) as RRGGBB
//   style         style and exstyle in hex
//   font          the target's font: height and face name
//   owner         the owner window's class and handle
//   press-each N  N times: waits for a new matching window and clicks the
//                 control in it (a bench closing a script's dialogs)
// Exit code 0 on success, 2 when the window or control is missing, 1 on a
// failed action or bad arguments.
#include <windows.h>
#include "other_window.h"
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Target {
  std::wstring wantedClass, wantedTitle, hasText;
  HWND handle = nullptr;
  bool visibleOnly = false;
  std::wstring childClass, childText;
  long childId = -1;
  long index = 0;
};

std::wstring withoutAmpersand(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'&') out += c;
  return out;
}

struct TextSearch {
  const std::wstring* text;
  bool found = false;
};

BOOL CALLBACK findText(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TextSearch*>(param);
  if (windowText(hwnd) != *search->text) return TRUE;
  search->found = true;
  return FALSE;
}

struct TopSearch {
  const Target* target;
  HWND found = nullptr;
};

BOOL CALLBACK findTop(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  const Target& t = *search->target;
  if (t.visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
  if (!t.wantedClass.empty() && _wcsicmp(className(hwnd).c_str(), t.wantedClass.c_str()) != 0) return TRUE;
  if (!t.wantedTitle.empty() && windowText(hwnd) != t.wantedTitle) return TRUE;
  if (!t.hasText.empty()) {
    TextSearch text{&t.hasText};
    EnumChildWindows(hwnd, findText, LPARAM(&text));
    if (!text.found) return TRUE;
  }
  search->found = hwnd;
  return FALSE;
}

HWND findWindow(const Target& t) {
  if (t.handle) return IsWindow(t.handle) ? t.handle : nullptr;
  TopSearch search{&t};
  EnumWindows(findTop, LPARAM(&search));
  return search.found;
}

struct ChildSearch {
  const Target* target;
  std::vector<HWND> found;
};

BOOL CALLBACK collectChild(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  const Target& t = *search->target;
  if (!t.childClass.empty() && _wcsicmp(className(hwnd).c_str(), t.childClass.c_str()) != 0) return TRUE;
  if (!t.childText.empty() && withoutAmpersand(windowText(hwnd)) != withoutAmpersand(t.childText)) return TRUE;
  if (t.childId >= 0 && GetDlgCtrlID(hwnd) != t.childId) return TRUE;
  search->found.push_back(hwnd);
  return TRUE;
}

bool wantsChild(const Target& t) { return !t.childClass.empty() || !t.childText.empty() || t.childId >= 0; }

HWND findChild(HWND top, const Target& t) {
  ChildSearch search{&t, {}};
  EnumChildWindows(top, collectChild, LPARAM(&search));
  if (t.index < 0 || size_t(t.index) >= search.found.size()) return nullptr;
  return search.found[size_t(t.index)];
}

void out(const std::string& line) {
  std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::string hex(uintptr_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lX", static_cast<unsigned long>(value));
  return buffer;
}

std::string number(long long value) { return std::to_string(value); }

std::string rectText(const RECT& r) {
  return number(r.left) + " " + number(r.top) + " " + number(r.right) + " " + number(r.bottom);
}

std::string stateOf(HWND hwnd) {
  std::wstring kind = className(hwnd);
  DWORD_PTR result = 0;
  if (_wcsicmp(kind.c_str(), L"Button") == 0) {
    SendMessageTimeoutW(hwnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return "checked=" + number(long(result));
  }
  if (_wcsicmp(kind.c_str(), L"ListBox") == 0) {
    DWORD_PTR count = 0;
    SendMessageTimeoutW(hwnd, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
    std::string selected;
    for (DWORD_PTR i = 0; i < count; ++i) {
      DWORD_PTR sel = 0;
      SendMessageTimeoutW(hwnd, LB_GETSEL, i, 0, SMTO_ABORTIFHUNG, 5000, &sel);
      if (sel > 0) selected += (selected.empty() ? "" : ",") + number(long(i));
    }
    return "items=" + number(long(count)) + " selected=" + selected;
  }
  if (_wcsicmp(kind.c_str(), L"ComboBox") == 0) {
    DWORD_PTR count = 0;
    SendMessageTimeoutW(hwnd, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
    SendMessageTimeoutW(hwnd, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return "items=" + number(long(count)) + " selected=" + number(long(result));
  }
  if (_wcsicmp(kind.c_str(), L"Edit") == 0) {
    return "password=" + number((GetWindowLongW(hwnd, GWL_STYLE) & ES_PASSWORD) ? 1 : 0);
  }
  return "";
}

// One line per control: line breaks and tabs written as \r, \n and \t.
std::wstring escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\r') out += L"\\r";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\t') out += L"\\t";
    else out += c;
  }
  return out;
}

BOOL CALLBACK listChild(HWND hwnd, LPARAM) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  std::string line = hex(uintptr_t(hwnd)) + " " + utf8(className(hwnd)) + " " + number(GetDlgCtrlID(hwnd)) + " " +
                     number(IsWindowVisible(hwnd) ? 1 : 0) + " \"" + utf8(escaped(windowText(hwnd))) + "\" " + rectText(r);
  std::string state = stateOf(hwnd);
  if (!state.empty()) line += " " + state;
  out(line);
  return TRUE;
}

void sendKey(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void typeChar(wchar_t c) {
  INPUT inputs[2] = {};
  for (int i = 0; i < 2; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wScan = c;
    inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
  }
  SendInput(2, inputs, sizeof inputs[0]);
}

WORD keyNamed(const std::wstring& name) {
  struct Named {
    const wchar_t* name;
    WORD key;
  };
  static const Named names[] = {
      {L"Enter", VK_RETURN}, {L"Esc", VK_ESCAPE}, {L"Tab", VK_TAB},     {L"Down", VK_DOWN},
      {L"Up", VK_UP},        {L"Left", VK_LEFT},  {L"Right", VK_RIGHT}, {L"Space", VK_SPACE},
      {L"Alt", VK_MENU},     {L"F4", VK_F4},      {L"Home", VK_HOME},   {L"End", VK_END},
  };
  for (const Named& n : names)
    if (_wcsicmp(n.name, name.c_str()) == 0) return n.key;
  return 0;
}

bool pressKeys(const std::vector<std::wstring>& keys) {
  for (const std::wstring& k : keys) {
    if (k.rfind(L"text:", 0) == 0) {
      for (wchar_t c : k.substr(5)) typeChar(c);
    } else {
      WORD key = keyNamed(k);
      if (!key) {
        std::fprintf(stderr, "ui_driver: unknown key %s\n", utf8(k).c_str());
        return false;
      }
      sendKey(key, false);
      sendKey(key, true);
    }
    Sleep(60);
  }
  return true;
}

bool parsePoint(const std::wstring& text, long& x, long& y) {
  size_t comma = text.find(L',');
  if (comma == std::wstring::npos) return false;
  x = wcstol(text.c_str(), nullptr, 10);
  y = wcstol(text.c_str() + comma + 1, nullptr, 10);
  return true;
}

int usage() {
  std::fputs("ui_driver: usage: ui_driver COMMAND [--class C] [--title T] [--child-class C] ...\n", stderr);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) return usage();
  const std::wstring command = argv[1];
  Target target;
  DWORD timeoutMs = 20000;
  std::vector<std::wstring> rest;
  for (int i = 2; i < argc; ++i) {
    std::wstring flag = argv[i];
    bool hasValue = i + 1 < argc;
    if (flag == L"--visible") target.visibleOnly = true;
    else if (flag == L"--class" && hasValue) target.wantedClass = argv[++i];
    else if (flag == L"--title" && hasValue) target.wantedTitle = argv[++i];
    else if (flag == L"--has-text" && hasValue) target.hasText = argv[++i];
    else if (flag == L"--handle" && hasValue) target.handle = HWND(uintptr_t(wcstoul(argv[++i], nullptr, 16)));
    else if (flag == L"--child-class" && hasValue) target.childClass = argv[++i];
    else if (flag == L"--child-text" && hasValue) target.childText = argv[++i];
    else if (flag == L"--child-id" && hasValue) target.childId = wcstol(argv[++i], nullptr, 10);
    else if (flag == L"--index" && hasValue) target.index = wcstol(argv[++i], nullptr, 10);
    else if (flag == L"--timeout" && hasValue) timeoutMs = wcstoul(argv[++i], nullptr, 10);
    else rest.push_back(flag);
  }

  // Keys and a screen click need no window.
  if (command == L"keys") return pressKeys(rest) ? 0 : 1;
  if (command == L"pixel") {
    if (rest.size() != 2) return usage();
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, wcstol(rest[0].c_str(), nullptr, 10), wcstol(rest[1].c_str(), nullptr, 10));
    ReleaseDC(nullptr, screen);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    out(buffer);
    return 0;
  }
  if (command == L"mouse") {
    if (rest.size() != 2) return usage();
    SetCursorPos(wcstol(rest[0].c_str(), nullptr, 10), wcstol(rest[1].c_str(), nullptr, 10));
    Sleep(30);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof inputs[0]);
    return 0;
  }

  const ULONGLONG end = GetTickCount64() + timeoutMs;
  HWND window = nullptr;
  if (command == L"gone") {
    while (findWindow(target)) {
      if (GetTickCount64() >= end) {
        std::fputs("ui_driver: the window is still there\n", stderr);
        return 2;
      }
      Sleep(50);
    }
    return 0;
  }
  if (command == L"press-each") {
    if (rest.size() != 1 || !wantsChild(target)) return usage();
    const long times = wcstol(rest[0].c_str(), nullptr, 10);
    for (long k = 0; k < times; ++k) {
      const ULONGLONG until = GetTickCount64() + timeoutMs;
      HWND control = nullptr;
      for (;;) {
        window = findWindow(target);
        if (window) control = findChild(window, target);
        if (control) break;
        if (GetTickCount64() >= until) {
          std::fprintf(stderr, "ui_driver: window %ld did not appear\n", k + 1);
          return 2;
        }
        Sleep(5);
      }
      PostMessageW(control, BM_CLICK, 0, 0);
      // Its handle may come back for the next window: wait for it to go.
      while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount64() >= until) return 2;
        Sleep(2);
      }
    }
    return 0;
  }
  HWND subject = nullptr;
  for (;;) {
    window = findWindow(target);
    if (window) subject = wantsChild(target) ? findChild(window, target) : window;
    if (subject) break;
    if (GetTickCount64() >= end) {
      std::fputs(window ? "ui_driver: no such control\n" : "ui_driver: no such window\n", stderr);
      return 2;
    }
    Sleep(50);
  }

  if (command == L"find") {
    out(hex(uintptr_t(subject)));
  } else if (command == L"list") {
    EnumChildWindows(subject, listChild, 0);
  } else if (command == L"rect") {
    RECT r = {}, c = {};
    GetWindowRect(subject, &r);
    GetClientRect(subject, &c);
    out(rectText(r));
    out(number(c.right) + " " + number(c.bottom));
  } else if (command == L"text") {
    out(utf8(windowText(subject)));
  } else if (command == L"settext") {
    if (rest.size() != 1) return usage();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(subject, WM_SETTEXT, 0, LPARAM(rest[0].c_str()), SMTO_ABORTIFHUNG, 5000, &result))
      return 1;
  } else if (command == L"click") {
    PostMessageW(subject, BM_CLICK, 0, 0);
  } else if (command == L"check") {
    long state = rest.empty() ? 1 : wcstol(rest[0].c_str(), nullptr, 10);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(subject, BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0, SMTO_ABORTIFHUNG, 5000,
                        &result);
  } else if (command == L"select") {
    if (rest.empty()) return usage();
    long line = wcstol(rest[0].c_str(), nullptr, 10);
    long on = rest.size() > 1 ? wcstol(rest[1].c_str(), nullptr, 10) : 1;
    DWORD_PTR result = 0;
    if (_wcsicmp(className(subject).c_str(), L"ComboBox") == 0)
      SendMessageTimeoutW(subject, CB_SETCURSEL, WPARAM(line), 0, SMTO_ABORTIFHUNG, 5000, &result);
    else
      SendMessageTimeoutW(subject, LB_SETSEL, on ? TRUE : FALSE, LPARAM(line), SMTO_ABORTIFHUNG, 5000, &result);
  } else if (command == L"close") {
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else if (command == L"command") {
    if (rest.size() != 1) return usage();
    PostMessageW(window, WM_COMMAND, WPARAM(wcstol(rest[0].c_str(), nullptr, 10)), 0);
  } else if (command == L"region") {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    int kind = GetWindowRgn(subject, region);
    if (kind == ERROR) {
      out("none");
    } else {
      std::string line;
      for (const std::wstring& p : rest) {
        long x = 0, y = 0;
        if (!parsePoint(p, x, y)) return usage();
        line += (line.empty() ? "" : " ") + std::string(PtInRegion(region, x, y) ? "1" : "0");
      }
      out(line);
    }
    DeleteObject(region);
  } else if (command == L"layered") {
    LONG ex = GetWindowLongW(subject, GWL_EXSTYLE);
    out(hex(uintptr_t(ex)));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if ((ex & WS_EX_LAYERED) && GetLayeredWindowAttributes(subject, &key, &alpha, &flags)) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%02X%02X%02X %u %lu", GetRValue(key), GetGValue(key), GetBValue(key),
                    unsigned(alpha), static_cast<unsigned long>(flags));
      out(buffer);
    } else {
      out("none");
    }
  } else if (command == L"style") {
    out(hex(uintptr_t(GetWindowLongW(subject, GWL_STYLE))) + " " +
        hex(uintptr_t(GetWindowLongW(subject, GWL_EXSTYLE))));
  } else if (command == L"font") {
    DWORD_PTR font = 0;
    SendMessageTimeoutW(subject, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, 5000, &font);
    LOGFONTW spec = {};
    if (!font || !GetObjectW(HFONT(font), sizeof spec, &spec)) {
      out("none");  // another process's font handle reads only where GDI shares it
    } else {
      out(number(spec.lfHeight) + " " + utf8(spec.lfFaceName) + " quality=" + number(spec.lfQuality));
    }
  } else if (command == L"owner") {
    HWND owner = GetWindow(subject, GW_OWNER);
    out(owner ? utf8(className(owner)) + " " + hex(uintptr_t(owner)) : "none");
  } else {
    return usage();
  }
  return 0;
}
