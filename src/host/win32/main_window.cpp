// Main window: registration, creation and the message loop.
#include "host/win32/main_window.h"
#include "settings/hot_key_table.h"
#include "platform/clock.h"

namespace vorn::host {

using namespace settings;

namespace {

void (*playAction)() = nullptr;

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HOTKEY:
      if (wParam == kPlayHotKeyId && playAction) playAction();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

HWND createMainWindow(HINSTANCE instance, bool shrunk) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kMainWindowClass;
  RegisterClassExW(&windowClass);
  DWORD style = shrunk ? WS_POPUP : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  int width = shrunk ? 0 : 400, height = shrunk ? 0 : 80;
  return CreateWindowExW(0, kMainWindowClass, L"VORN", style, CW_USEDEFAULT, CW_USEDEFAULT,
                         width, height, nullptr, nullptr, instance, nullptr);
}

bool registerPlayHotKey(HWND mainWindow, unsigned modifiers, unsigned virtualKey, void (*action)()) {
  playAction = action;
  if (virtualKey == 0) return false;
  return RegisterHotKey(mainWindow, kPlayHotKeyId, modifiers, virtualKey) != 0;
}

int runMessageLoop() {
  MSG msg = {};
  int code = 0;
  while (!platform::quitPending(&code)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) return got == 0 ? static_cast<int>(msg.wParam) : 0;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return code;
}

}  // namespace vorn::host
