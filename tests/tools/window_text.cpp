// Test tool: finds a window of another process by class and/or title and
// prints its text, or that of one of its controls, as UTF-8. WM_GETTEXT is
// used because GetWindowText does not read other processes' controls.
//   window_text [--class NAME] [--title TEXT] [--child CLASS] [--contains TEXT]
//               [--lines N] [--rect] [--visible] [--gone] [--follow] [--timeout MS]
// --contains waits until the text holds TEXT, --lines until it holds N
// lines; --rect prints the window's "left top right bottom" instead; --visible
// skips hidden windows; --gone waits until no window matches (with --visible:
// until it hides, as the STOP window does when a run has ended); --follow
// prints each line the text gains, as it comes, until the window is gone
// (make run shows the log window's memo this way). Exit code 0
// when found (and the wait was met) or gone, 2 on timeout (the last text read
// is still printed).
#include <windows.h>
#include "other_window.h"
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  std::wstring wantedClass, wantedTitle, childClass;
  bool visibleOnly = false;
  std::vector<HWND> found;  // every match, in z-order
};

BOOL CALLBACK findChild(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (_wcsicmp(className(hwnd).c_str(), search->childClass.c_str()) != 0) return TRUE;
  search->found.push_back(hwnd);
  return FALSE;  // the first such control of a window
}

BOOL CALLBACK findTop(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (search->visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
  if (!search->wantedClass.empty() &&
      _wcsicmp(className(hwnd).c_str(), search->wantedClass.c_str()) != 0)
    return TRUE;
  if (!search->wantedTitle.empty() && windowText(hwnd) != search->wantedTitle) return TRUE;
  if (search->childClass.empty()) search->found.push_back(hwnd);
  else EnumChildWindows(hwnd, findChild, param);
  return TRUE;
}

// The complete lines of a text (each ended by CR LF).
std::vector<std::wstring> completeLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  return lines;
}

// Prints the lines a window's text gains until the window is gone. The text
// may lose lines at its front (a line limit): then the last line printed is
// looked for from the end.
int follow(Search& search, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  bool seen = false;
  size_t shown = 0;
  std::wstring last;
  for (;;) {
    search.found.clear();
    EnumWindows(findTop, LPARAM(&search));
    if (search.found.empty()) {
      if (seen) return 0;
      if (GetTickCount64() >= end) {
        std::fputs("window_text: no such window\n", stderr);
        return 2;
      }
    } else {
      seen = true;
      std::vector<std::wstring> lines = completeLines(windowText(search.found.front()));
      // A window going away answers with nothing.
      if (lines.empty()) {
        Sleep(20);
        continue;
      }
      size_t from = shown;
      if (from > lines.size() || (from > 0 && lines[from - 1] != last)) {
        from = 0;
        for (size_t i = lines.size(); i-- > 0;) {
          if (lines[i] == last) {
            from = i + 1;
            break;
          }
        }
        // Lines came and went between two reads.
        if (from == 0) std::fputs("...\n", stdout);
      }
      for (size_t i = from; i < lines.size(); ++i) {
        std::string out = utf8(lines[i]) + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
      }
      std::fflush(stdout);
      if (lines.size() > from) last = lines.back();
      shown = lines.size();
    }
    Sleep(20);
  }
}

size_t countLines(const std::wstring& text) {
  size_t lines = 0;
  for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2))
    ++lines;
  return lines;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The text goes out as it is: no CR added before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  Search search;
  std::wstring contains;
  long wantedLines = -1;
  bool rect = false, gone = false, following = false;
  DWORD timeoutMs = 20000;
  for (int i = 1; i < argc; ++i) {
    std::wstring flag = argv[i];
    bool hasValue = i + 1 < argc;
    if (flag == L"--rect") rect = true;
    else if (flag == L"--visible") search.visibleOnly = true;
    else if (flag == L"--gone") gone = true;
    else if (flag == L"--follow") following = true;
    else if (flag == L"--class" && hasValue) search.wantedClass = argv[++i];
    else if (flag == L"--title" && hasValue) search.wantedTitle = argv[++i];
    else if (flag == L"--child" && hasValue) search.childClass = argv[++i];
    else if (flag == L"--contains" && hasValue) contains = argv[++i];
    else if (flag == L"--lines" && hasValue) wantedLines = wcstol(argv[++i], nullptr, 10);
    else if (flag == L"--timeout" && hasValue) timeoutMs = wcstoul(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr, "window_text: unknown argument %ls\n", flag.c_str());
      return 1;
    }
  }
  if (following) return follow(search, timeoutMs);
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  std::wstring text;
  HWND match = nullptr;
  for (;;) {
    // With several matching windows (two instances), the first whose text
    // meets the wait counts.
    search.found.clear();
    EnumWindows(findTop, LPARAM(&search));
    if (gone) {
      if (search.found.empty()) return 0;
      if (GetTickCount64() >= end) {
        std::fputs("window_text: the window is still there\n", stderr);
        return 2;
      }
      Sleep(50);
      continue;
    }
    for (HWND candidate : search.found) {
      text = windowText(candidate);
      if ((contains.empty() || text.find(contains) != std::wstring::npos) &&
          (wantedLines < 0 || countLines(text) == size_t(wantedLines))) {
        match = candidate;
        break;
      }
    }
    if (match) break;
    if (GetTickCount64() >= end) {
      std::fputs(!search.found.empty() ? "window_text: the text never matched\n"
                                       : "window_text: no such window\n",
                 stderr);
      std::string out = utf8(text);
      std::fwrite(out.data(), 1, out.size(), stdout);
      return 2;
    }
    Sleep(50);
  }
  if (rect) {
    RECT r;
    GetWindowRect(match, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
  }
  std::string out = utf8(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
