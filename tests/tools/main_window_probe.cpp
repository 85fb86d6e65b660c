// Test tool: looks at and prods vorn.exe's main window (class TUMAIN_VORN)
// from another process, as a user or another instance would.
//   main_window_probe state              "visible=1 caption=... Load=1 Save=0 Play=1 Rec=0 Tool=1 count=N"
//   main_window_probe frame              "topmost=0|1 rect=l,t,r,b client=w,h iconic=0|1"
//   main_window_probe post MSG [W [L]]   posts MSG (decimal or 0x..) to the first main window
//   main_window_probe click BUTTON       presses a button by its text (posted, so a dialog may open)
//   main_window_probe menu               "grayed" or "enabled" for the window menu's entry 10
//   main_window_probe children CLASS     every control of the first visible window of CLASS
//   main_window_probe foreground         the class and title of the foreground window
// Exit code 0 on success, 1 when no main window is there, 2 for bad arguments.
#include <windows.h>
#include "other_window.h"
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<HWND> mainWindows;

BOOL CALLBACK collect(HWND hwnd, LPARAM) {
  if (_wcsicmp(className(hwnd).c_str(), L"TUMAIN_VORN") == 0) mainWindows.push_back(hwnd);
  return TRUE;
}

struct ButtonSearch {
  std::wstring text;
  HWND found = nullptr;
  std::string states;
};

BOOL CALLBACK findButton(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ButtonSearch*>(param);
  if (_wcsicmp(className(hwnd).c_str(), L"Button") != 0) return TRUE;
  std::wstring text = windowText(hwnd);
  search->states += " " + utf8(text) + "=" + (IsWindowEnabled(hwnd) ? "1" : "0");
  if (text == search->text) search->found = hwnd;
  return TRUE;
}

unsigned long number(const wchar_t* text) { return std::wcstoul(text, nullptr, 0); }

BOOL CALLBACK listChild(HWND hwnd, LPARAM) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  std::printf("%s id=%d %s vis=%d en=%d rect=%ld,%ld,%ld,%ld [%s]\n", utf8(className(hwnd)).c_str(),
              GetDlgCtrlID(hwnd), utf8(className(GetParent(hwnd))).c_str(), IsWindowVisible(hwnd) ? 1 : 0,
              IsWindowEnabled(hwnd) ? 1 : 0, r.left, r.top, r.right, r.bottom, utf8(windowText(hwnd)).c_str());
  return TRUE;
}

struct TopSearch {
  std::wstring cls;
  HWND found = nullptr;
};

BOOL CALLBACK findTopVisible(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  if (!IsWindowVisible(hwnd) || _wcsicmp(className(hwnd).c_str(), search->cls.c_str()) != 0) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  EnumWindows(collect, 0);
  const std::wstring command = argv[1];
  if (command == L"foreground") {
    HWND hwnd = GetForegroundWindow();
    std::printf("%s %s\n", utf8(className(hwnd)).c_str(), utf8(windowText(hwnd)).c_str());
    return 0;
  }
  if (command == L"children" && argc >= 3) {
    // Every descendant of the first visible top-level window of a class.
    TopSearch search{argv[2]};
    EnumWindows(findTopVisible, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return 1;
    listChild(search.found, 0);
    EnumChildWindows(search.found, listChild, 0);
    return 0;
  }
  // Interactive instances first: a command-line instance's window has no
  // border and zero size.
  HWND main = nullptr;
  for (HWND hwnd : mainWindows)
    if (!GetPropW(hwnd, L"VornNoHandOver")) { main = hwnd; break; }
  if (!main) return 1;
  if (command == L"state") {
    ButtonSearch search;
    EnumChildWindows(main, findButton, reinterpret_cast<LPARAM>(&search));
    std::printf("visible=%d caption=%s%s count=%u\n", IsWindowVisible(main) ? 1 : 0,
                utf8(windowText(main)).c_str(), search.states.c_str(), unsigned(mainWindows.size()));
    return 0;
  }
  if (command == L"frame") {
    RECT r = {}, c = {};
    GetWindowRect(main, &r);
    GetClientRect(main, &c);
    std::printf("topmost=%d rect=%ld,%ld,%ld,%ld client=%ld,%ld iconic=%d\n",
                (GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0, r.left, r.top, r.right,
                r.bottom, c.right, c.bottom, IsIconic(main) ? 1 : 0);
    return 0;
  }
  if (command == L"post" && argc >= 3) {
    WPARAM w = argc >= 4 ? number(argv[3]) : 0;
    LPARAM l = argc >= 5 ? LPARAM(number(argv[4])) : 0;
    return PostMessageW(main, UINT(number(argv[2])), w, l) ? 0 : 1;
  }
  if (command == L"click" && argc >= 3) {
    ButtonSearch search;
    search.text = argv[2];
    EnumChildWindows(main, findButton, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return 1;
    return PostMessageW(search.found, BM_CLICK, 0, 0) ? 0 : 1;
  }
  if (command == L"menu") {
    // The window menu belongs to the other process; its state is read by
    // the entry's flags, which GetMenuState sees for any thread's menu.
    HMENU menu = GetSystemMenu(main, FALSE);
    UINT state = GetMenuState(menu, 10, MF_BYCOMMAND);
    if (state == UINT(-1)) { std::printf("missing\n"); return 0; }
    std::printf("%s\n", (state & (MF_GRAYED | MF_DISABLED)) ? "grayed" : "enabled");
    return 0;
  }
  return 2;
}
