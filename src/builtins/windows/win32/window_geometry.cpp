/*
 * Screen rectangles on Windows: visibleFrame prefers the desktop window manager's extended frame
 * bounds and falls back to GetWindowRect, clientOnScreen maps the client area to screen
 * coordinates, and virtualDesktop spans all monitors.
 */
#include "builtins/windows/window_geometry.h"
#include <windows.h>

namespace vorn::builtins::windows {

namespace {

ScreenRect fromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// dwmapi is absent before Vista and may not answer (Wine): looked up once.
using FrameBoundsQuery = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
FrameBoundsQuery frameBoundsQuery() {
  // The static is set once for the process; a failed load stays null and every call uses the
  // fallback.
  static const FrameBoundsQuery query = [] {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    return dwm ? reinterpret_cast<FrameBoundsQuery>(GetProcAddress(dwm, "DwmGetWindowAttribute")) : nullptr;
  }();
  return query;
}

constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS

}  // namespace

ScreenRect windowRect(uintptr_t window) {
  RECT r{};
  // A zero handle or a failed call gives the empty rectangle.
  if (!window || !GetWindowRect(reinterpret_cast<HWND>(window), &r)) return {};
  return fromRect(r);
}

ScreenRect visibleFrame(uintptr_t window) {
  if (!window) return {};
  if (FrameBoundsQuery query = frameBoundsQuery()) {
    RECT r{};
    if (SUCCEEDED(query(reinterpret_cast<HWND>(window), kExtendedFrameBounds, &r, sizeof r))) return fromRect(r);
  }
  return windowRect(window);
}

ScreenRect clientOnScreen(uintptr_t window) {
  HWND hwnd = reinterpret_cast<HWND>(window);
  RECT r{};
  POINT origin{0, 0};
  if (!window || !GetClientRect(hwnd, &r) || !ClientToScreen(hwnd, &origin)) return {};
  // The client rectangle starts at 0,0, so right and bottom are its size: origin (100,50) and 640
  // by 480 give {100,50,740,530}.
  return {origin.x, origin.y, origin.x + r.right, origin.y + r.bottom};
}

ScreenRect virtualDesktop() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace vorn::builtins::windows
