// Test tool: prints a hash of the pixels a window shows on screen, and how
// many distinct colours they hold, so a test can tell whether a window of
// another process repaints (the hash changes as its content does).
//   screen_hash --class NAME [--timeout MS]
// Exit code 0 when the window was found, 2 otherwise.
#include <windows.h>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  std::wstring cls;
  DWORD timeout = 10000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::wstring flag = argv[i];
    if (flag == L"--class") cls = argv[i + 1];
    else if (flag == L"--timeout") timeout = wcstoul(argv[i + 1], nullptr, 10);
  }
  const ULONGLONG end = GetTickCount64() + timeout;
  HWND hwnd = nullptr;
  while (!(hwnd = FindWindowW(cls.c_str(), nullptr)) || !IsWindowVisible(hwnd)) {
    if (GetTickCount64() >= end) return 2;
    Sleep(20);
  }
  RECT r;
  GetWindowRect(hwnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return 2;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const unsigned*>(bits);
  unsigned long long hash = 1469598103934665603ULL;
  std::set<unsigned> colours;
  for (int i = 0; i < w * h; ++i) {
    hash = (hash ^ (pixels[i] & 0xFFFFFF)) * 1099511628211ULL;
    if (colours.size() < 1000) colours.insert(pixels[i] & 0xFFFFFF);
  }
  std::printf("%016llx %zu\n", hash, colours.size());
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return 0;
}
