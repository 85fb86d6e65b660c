// GETITEM's listing against plain loops making the same messages, on the
// test target's lists window: the 10,000-entry list box (LB_GETTEXTLEN and
// LB_GETTEXT per entry) and the 10,000-row list view (one remote block for
// the whole loop, LVM_GETITEMTEXTW per row). Prints each side's time per
// listing (best of the rounds), the entries seen and the ratio.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "builtins/controls/control_text_system.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Waits up to 5000 ms and gives up early on a hung window; result starts at 0, so a failed or
// timed-out send returns 0 rather than an error code.
LRESULT ask(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NORMAL, 5000, &result);
  return LRESULT(result);
}

// Counts the entries whose text could be fetched. Each entry costs LB_GETTEXTLEN and LB_GETTEXT,
// and the string gets length + 1 characters for the terminating 0. A negative length (LB_ERR)
// skips the entry.
size_t plainListBox(HWND list) {
  const LRESULT count = ask(list, LB_GETCOUNT, 0, 0);
  size_t seen = 0;
  std::wstring text;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = ask(list, LB_GETTEXTLEN, i, 0);
    if (length < 0) continue;
    text.assign(size_t(length) + 1, L'\0');
    if (ask(list, LB_GETTEXT, i, LPARAM(text.data())) >= 0) ++seen;
  }
  return seen;
}

// The list view belongs to another process, so the LVITEMW and its text must live in that
// process's memory. One 4096-byte block serves the whole loop, with the item at offset 0 and the
// text at 256. 256 + 1920 characters of 2 bytes each ends exactly at 4096.
size_t plainListView(HWND list) {
  DWORD pid = 0;
  GetWindowThreadProcessId(list, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return 0;
  auto* block = static_cast<char*>(VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  size_t seen = 0;
  const LRESULT rows = ask(list, LVM_GETITEMCOUNT, 0, 0);
  wchar_t text[1920];
  // When the allocation fails the loop never runs and 0 is returned.
  for (LRESULT row = 0; block && row < rows; ++row) {
    LVITEMW item = {};
    item.iSubItem = 1;
    item.pszText = reinterpret_cast<LPWSTR>(block + 256);
    item.cchTextMax = 1920;
    SIZE_T done = 0;
    WriteProcessMemory(process, block, &item, sizeof item, &done);
    const LRESULT length = ask(list, LVM_GETITEMTEXTW, row, LPARAM(block));
    // The returned length excludes the 0, so length + 1 characters of 2 bytes each are read back;
    // 10 characters read 22 bytes.
    if (length >= 0 && ReadProcessMemory(process, block + 256, text, (size_t(length) + 1) * 2, &done)) ++seen;
  }
  if (block) VirtualFreeEx(process, block, 0, MEM_RELEASE);
  CloseHandle(process);
  return seen;
}

// best starts far above any real time, so the first round always replaces it; seen keeps the count
// of the latest round.
struct Timed {
  double best = 1e9;
  size_t seen = 0;
};

template <typename Run>
void time(Timed& timed, Run run) {
  const Clock::time_point start = Clock::now();
  timed.seen = run();
  timed.best = std::min(timed.best, secondsSince(start));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 3;
  const HWND window = FindWindowW(L"VornTargetLists", nullptr);
  if (!window) {
    std::fprintf(stderr, "no lists window\n");
    return 2;
  }
  const HWND listBox = GetDlgItem(window, 201), listView = GetDlgItem(window, 204);
  using namespace vorn::builtins::controls;
  Timed plainBox, listedBox, plainView, listedView;
  // Every side runs once per round and keeps its fastest time; a non-numeric argument gives 0
  // rounds and leaves best at 1e9.
  for (int round = 0; round < rounds; ++round) {
    time(plainBox, [&] { return plainListBox(listBox); });
    time(listedBox, [&] { return listItems(uintptr_t(window), {0x2, 1, 0, false}).size(); });
    time(plainView, [&] { return plainListView(listView); });
    time(listedView, [&] { return listItems(uintptr_t(window), {0x20, 1, 2, false}).size(); });
  }
  // A ratio above 1 means the GETITEM listing took longer than the plain loop.
  std::printf("list box   plain %.3f s (%zu)  GETITEM %.3f s (%zu)  ratio %.2f\n", plainBox.best, plainBox.seen,
              listedBox.best, listedBox.seen, listedBox.best / plainBox.best);
  std::printf("list view  plain %.3f s (%zu)  GETITEM %.3f s (%zu)  ratio %.2f\n", plainView.best, plainView.seen,
              listedView.best, listedView.seen, listedView.best / plainView.best);
  return 0;
}
