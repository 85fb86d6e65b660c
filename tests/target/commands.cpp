// Command dispatch (commands.h).
#include "commands.h"
#include "command_words.h"
#include "controls_page.h"
#include "items_window.h"
#include "memory_report.h"
#include "event_log.h"
#include "hang_window.h"
#include "other_windows.h"
#include "lists_window.h"
#include "picture_window.h"
#include "select_command.h"
#include <windows.h>
#include <string>
#include <vector>

namespace vorn::target {

namespace {

using Words = std::vector<std::string>;

// The longest hang: long enough for any busy check, short enough that a
// mistyped number does not keep a test run waiting for hours.
constexpr long long longestHangMs = 600000;

// Logs the message as an always-quoted error field and returns false. Callers write `return
// action() || fail(...)`, so the error line is written only when the action itself returned false.
bool fail(const std::string& message) {
  eventLog().write("error " + quoteText(message));
  return false;
}

// words[0] is "open" and words[1] picks the window kind. Each kind checks its own word count, so a
// missing or extra word falls through to the usage error at the end. With no second word, `what`
// is empty and matches no kind.
bool openCommand(const Words& words) {
  const std::string& what = words.size() > 1 ? words[1] : std::string();
  if (what == "controls" && words.size() == 2) return openControls() || fail("controls: not opened");
  if (what == "items" && words.size() == 2) return openItems() || fail("items: not opened");
  if (what == "mdi" && words.size() == 2) return openMdi() || fail("mdi: not opened");
  if (what == "lists" && words.size() == 2) return openLists() || fail("lists: not opened");
  if (what == "hang" && words.size() == 2) return hangWindow().open() || fail("hang: not opened");
  if (what == "pictures" && words.size() == 2) return openPictures() || fail("pictures: not opened");
  // Example: "open drop" keeps both kinds, "open drop ole" picks ole, and "open drop x" fails with
  // the list of expected kinds.
  if (what == "drop" && words.size() <= 3) {
    DropKinds kinds = DropKinds::both;
    if (words.size() == 3) {
      if (words[2] == "files") kinds = DropKinds::files;
      else if (words[2] == "ole") kinds = DropKinds::ole;
      else if (words[2] != "both") return fail("open drop: files, ole or both expected");
    }
    return openDrop(kinds) || fail("drop: not opened");
  }
  // "open titled TITLE CLASS" is four words. A fifth word is accepted only when it is "hidden",
  // and only that case passes true as the last argument.
  if (what == "titled" && (words.size() == 4 || (words.size() == 5 && words[4] == "hidden"))) {
    // Class names are atoms: at most 255 characters, none empty.
    std::wstring windowClass = wide(words[3]);
    if (windowClass.empty() || windowClass.size() > 255)
      return fail("open titled: a class name has 1 to 255 characters");
    // The program's own windows have these classes (class names ignore case).
    if (windowClass.size() >= 10 &&
        CompareStringOrdinal(windowClass.c_str(), 10, L"VornTarget", 10, TRUE) == CSTR_EQUAL)
      return fail("open titled: class names beginning VornTarget belong to the program");
    return openTitled(wide(words[2]), windowClass, words.size() == 5) ||
           fail("open titled: no window of class " + words[3]);
  }
  return fail("open: controls, items, mdi, drop [files|ole|both], hang, pictures, or titled TITLE CLASS [hidden]");
}

// Carries the wanted title into the EnumWindows callback and collects every match.
struct TitleSearch {
  std::wstring title;
  std::vector<HWND> found;
};

// Keeps a top-level window only when it belongs to this process, its title equals the search title
// exactly, and its class is not the command window's. It returns TRUE each time, so enumeration
// visits every window.
BOOL CALLBACK findOwnTitled(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TitleSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  // Not WM_GETTEXT: the hang window's thread may be asleep.
  wchar_t title[1024] = {};
  InternalGetWindowText(hwnd, title, 1024);
  if (process == GetCurrentProcessId() && title == search->title &&
      std::wstring(name) != L"VornTargetCommands")
    search->found.push_back(hwnd);
  return TRUE;
}

// Acts on every window with the title, not just the first, so duplicate titles all close. It
// reports success once any window was found, whatever happens to the close messages.
bool closeCommand(const Words& words) {
  if (words.size() != 2) return fail("close: one title expected");
  TitleSearch search{wide(words[1]), {}};
  EnumWindows(findOwnTitled, LPARAM(&search));
  if (search.found.empty()) return fail("close: no window titled " + words[1]);
  for (HWND hwnd : search.found) {
    // Windows of this thread close before the command returns; the hang
    // window's thread may be asleep, so it is only asked.
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
      SendMessageW(hwnd, WM_CLOSE, 0, 0);
    else if (hwnd == hangWindow().hwnd())
      hangWindow().requestClose();
    else
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
  }
  return true;
}

}  // namespace

// The command is logged before it is parsed, so a malformed command still leaves a command line
// ahead of its error line. Verbs match exactly and are case-sensitive. A known verb with the wrong
// word count falls through to "unknown command".
bool runCommand(std::string_view text) {
  eventLog().write("command " + quoteText(text));
  std::string error;
  Words words = splitWords(text, error);
  if (!error.empty()) return fail(error);
  if (words.empty()) return fail("empty command");
  const std::string& verb = words[0];
  if (verb == "open") return openCommand(words);
  if (verb == "close") return closeCommand(words);
  if (verb == "hang") {
    // A missing or extra argument gives nullopt and the same error as an out-of-range number. The
    // range check keeps the value within 0 to 600000 before the cast to DWORD.
    auto ms = words.size() == 2 ? wholeNumber(words[1], 0, longestHangMs) : std::nullopt;
    if (!ms) return fail("hang: milliseconds from 0 to " + std::to_string(longestHangMs));
    return hangWindow().hang(DWORD(*ms)) || fail("hang: the hang window did not open");
  }
  if (verb == "select") return selectCommand(words);
  // "stall exit" arms the stall with 0 ms and the exit flag. Any other word must be a number in
  // range; for example, "stall 5000" arms 5000 ms without exit.
  if (verb == "stall" && words.size() == 2) {
    if (words[1] == "exit") return armListStall(0, true);
    auto ms = wholeNumber(words[1], 0, longestHangMs);
    return (ms && armListStall(DWORD(*ms), false)) || fail("stall: milliseconds or exit");
  }
  // A bare "mark" logs just "mark". Each further word is re-quoted with quoteField, so the logged
  // line splits back into the same words.
  if (verb == "mark") {
    std::string line = "mark";
    for (size_t i = 1; i < words.size(); ++i) line += " " + quoteField(words[i]);
    eventLog().write(line);
    return true;
  }
  if (verb == "memory" && words.size() == 1) {
    eventLog().write(memoryReport());
    return true;
  }
  // Posts WM_QUIT to the calling thread's queue, which ends that thread's message loop.
  if (verb == "quit" && words.size() == 1) {
    PostQuitMessage(0);
    return true;
  }
  return fail("unknown command: " + verb);
}

}  // namespace vorn::target
