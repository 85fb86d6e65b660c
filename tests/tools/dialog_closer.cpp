// Test tool: waits for a dialog window, prints its title and texts as UTF-8,
// and closes it by pressing a button.
//   dialog_closer [--class NAME] [--title TEXT] [--button TEXT] [--timeout MS]
// Defaults: class "#32770" (system dialogs and message boxes), any title, the
// first push button, 20000 ms. Exit code 0 when a dialog was closed, 2 on
// timeout.
#include <windows.h>
#include "other_window.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  std::wstring wantedClass = L"#32770";
  std::wstring wantedTitle;
  HWND found = nullptr;
};

BOOL CALLBACK findDialog(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (!IsWindowVisible(hwnd)) return TRUE;
  if (_wcsicmp(className(hwnd).c_str(), search->wantedClass.c_str()) != 0) return TRUE;
  if (!search->wantedTitle.empty() && windowText(hwnd) != search->wantedTitle) return TRUE;
  search->found = hwnd;
  return FALSE;
}

struct Children {
  std::vector<HWND> buttons;
  std::vector<std::wstring> texts;
};

BOOL CALLBACK collectChild(HWND hwnd, LPARAM param) {
  auto* children = reinterpret_cast<Children*>(param);
  std::wstring kind = className(hwnd);
  std::wstring text = windowText(hwnd);
  if (_wcsicmp(kind.c_str(), L"Button") == 0 || kind.find(L"Button") != std::wstring::npos) {
    children->buttons.push_back(hwnd);
  } else if (!text.empty()) {
    children->texts.push_back(text);
  }
  return TRUE;
}

std::wstring withoutAmpersand(std::wstring text) {
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'&') out += c;
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Search search;
  std::wstring button;
  DWORD timeoutMs = 20000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::wstring flag = argv[i];
    if (flag == L"--class") search.wantedClass = argv[i + 1];
    else if (flag == L"--title") search.wantedTitle = argv[i + 1];
    else if (flag == L"--button") button = argv[i + 1];
    else if (flag == L"--timeout") timeoutMs = wcstoul(argv[i + 1], nullptr, 10);
  }
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!search.found) {
    EnumWindows(findDialog, LPARAM(&search));
    if (search.found) break;
    if (GetTickCount64() >= end) {
      std::fputs("dialog_closer: no dialog appeared\n", stderr);
      return 2;
    }
    Sleep(50);
  }
  Sleep(100);  // let the dialog finish building its controls
  Children children;
  EnumChildWindows(search.found, collectChild, LPARAM(&children));
  std::string report = "title: " + utf8(windowText(search.found)) + "\n";
  for (const auto& text : children.texts) report += "text: " + utf8(text) + "\n";
  HWND press = nullptr;
  for (HWND b : children.buttons) {
    report += "button: " + utf8(withoutAmpersand(windowText(b))) + "\n";
    if (!press && (button.empty() || withoutAmpersand(windowText(b)) == button)) press = b;
  }
  std::fwrite(report.data(), 1, report.size(), stdout);
  std::fflush(stdout);
  if (press) {
    SendMessageW(press, BM_CLICK, 0, 0);
  } else {
    PostMessageW(search.found, WM_CLOSE, 0, 0);
  }
  return 0;
}
