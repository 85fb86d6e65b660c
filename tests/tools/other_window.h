// Reading windows of other processes, shared by the test tools: texts go
// through WM_GETTEXT with a time-out (GetWindowText does not read other
// processes' controls, and a hung target must not hang the tool), and leave
// as UTF-8.
#pragma once
#include <windows.h>
#include <algorithm>
#include <string>

inline std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

inline std::wstring windowText(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
    return {};
  std::wstring text(size_t(length) + 1, L'\0');
  DWORD_PTR n = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &n);
  text.resize(std::min<size_t>(n, text.size() - 1));
  return text;
}

inline std::wstring className(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetClassNameW(hwnd, buffer, 256);
  return buffer;
}
