// menu_window.dll: a window with a menu bar and window scroll bars on a
// thread inside the calling program, where its menus can be read (another
// program's menus cannot be under Wine). A script declares the exports with
// DEF_DLL, opens the window and reads back what reached it.
//
// Menu bar (ids in brackets):
//   &File      &New<TAB>Ctrl+N [300], &Open... [301], &Recent > &First [310], &Second [311]
//   &Settings  &Checked item [320, checked], &Plain item [321], &Grayed item [322, grayed],
//              &Twin [330, grayed], &Twin [331], &Deep > &Deeper > &Deepest [332]
//   &Go [360]  a command on the bar itself
// Scroll bars: horizontal and vertical, 0 to 100, page 10, at 0.
// It opens at (320, 240), clear of the log window in the top left corner
// (a click on its menu bar must reach it).
#include <windows.h>
#include <cstdint>
#include <initializer_list>

namespace {

constexpr wchar_t kClass[] = L"VornMenuWindow";
HWND window = nullptr;
HANDLE ready = nullptr;
volatile LONG lastCommand = 0, commandCount = 0, initMenus = 0;

void moveBar(HWND hwnd, int bar, WPARAM wParam) {
  SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &info);
  int pos = info.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= int(info.nPage); break;
    case SB_PAGERIGHT: pos += int(info.nPage); break;
    case SB_LEFT: pos = info.nMin; break;
    case SB_RIGHT: pos = info.nMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = info.nTrackPos; break;
    default: return;
  }
  SetScrollPos(hwnd, bar, pos, TRUE);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      InterlockedExchange(&lastCommand, LONG(LOWORD(wParam)));
      InterlockedIncrement(&commandCount);
      return 0;
    case WM_INITMENU: InterlockedIncrement(&initMenus); break;
    case WM_HSCROLL: moveBar(hwnd, SB_HORZ, wParam); return 0;
    case WM_VSCROLL: moveBar(hwnd, SB_VERT, wParam); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HMENU buildMenu() {
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), recent = CreatePopupMenu();
  HMENU settings = CreatePopupMenu(), deep = CreatePopupMenu(), deeper = CreatePopupMenu();
  AppendMenuW(recent, MF_STRING, 310, L"&First");
  AppendMenuW(recent, MF_STRING, 311, L"&Second");
  AppendMenuW(file, MF_STRING, 300, L"&New\tCtrl+N");
  AppendMenuW(file, MF_STRING, 301, L"&Open...");
  AppendMenuW(file, MF_POPUP, UINT_PTR(recent), L"&Recent");
  AppendMenuW(deeper, MF_STRING, 332, L"&Deepest");
  AppendMenuW(deep, MF_POPUP, UINT_PTR(deeper), L"&Deeper");
  AppendMenuW(settings, MF_STRING | MF_CHECKED, 320, L"&Checked item");
  AppendMenuW(settings, MF_STRING, 321, L"&Plain item");
  AppendMenuW(settings, MF_STRING | MF_GRAYED, 322, L"&Grayed item");
  AppendMenuW(settings, MF_STRING | MF_GRAYED, 330, L"&Twin");
  AppendMenuW(settings, MF_STRING, 331, L"&Twin");
  AppendMenuW(settings, MF_POPUP, UINT_PTR(deep), L"&Deep");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(file), L"&File");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(settings), L"&Settings");
  AppendMenuW(bar, MF_STRING, 360, L"&Go");
  return bar;
}

DWORD WINAPI windowThread(void*) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = windowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
  window = CreateWindowExW(0, kClass, L"Vorn menu window", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, 320,
                           240, 420, 300, nullptr, buildMenu(), wc.hInstance, nullptr);
  if (window) {
    for (int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
      SetScrollInfo(window, bar, &info, TRUE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
  }
  SetEvent(ready);
  if (!window) return 1;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  window = nullptr;
  return 0;
}

}  // namespace

#define STD extern "C" __stdcall

// Opens the window (once) and returns its handle, 0 when it failed.
STD HWND open_menu_window() {
  if (window) return window;
  ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, windowThread, nullptr, 0, nullptr);
  if (!thread) return nullptr;
  WaitForSingleObject(ready, 10000);
  CloseHandle(thread);
  CloseHandle(ready);
  return window;
}

// The id of the last WM_COMMAND, 0 before the first.
STD int32_t last_command() { return lastCommand; }
// How many WM_COMMAND messages arrived.
STD int32_t command_count() { return commandCount; }
// How many WM_INITMENU messages arrived.
STD int32_t init_menu_count() { return initMenus; }
// The position of a window scroll bar: 0 horizontal, 1 vertical.
STD int32_t scroll_position(int32_t vertical) {
  return window ? GetScrollPos(window, vertical ? SB_VERT : SB_HORZ) : -1;
}
// Sets a menu item's checked state by id, so a test can arrange both states.
STD int32_t check_item(int32_t id, int32_t checked) {
  if (!window) return -1;
  return int32_t(CheckMenuItem(GetMenu(window), UINT(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)));
}
// Closes the window and waits for its thread to end its loop.
STD void close_menu_window() {
  if (window) SendMessageW(window, WM_CLOSE, 0, 0);
}
