// The log a test reads while the program runs: one line per event, each
// written whole with one WriteFile call and flushed at once, in UTF-8 with
// CR LF ends, appended to the file named by --log (no --log: no log).
//
// A line is an event name, then fields separated by one space. A field is a
// bare word or a quoted string as command_words.h describes (so the command
// words reader splits a line back into its fields). Names with "=" are
// NAME=VALUE fields; numbers are decimal unless written 0x...; x and y are
// client coordinates of the window named by WINDOW.
//
// WINDOW names a window: CLASS#ID for a child window (ID its control id),
// CLASS for a top-level one, e.g. Button#1, Edit#130, VornTargetControls.
//
//   start pid=N                      the command window exists
//   ready                            the start-up commands have run
//   command "TEXT"                   a command, as received
//   error "MESSAGE"                  a command that could not be carried out
//   mark WORD...                     the mark command's words
//   opened WINDOW hwnd=0xH "TITLE"   a top-level window of ours
//   closed WINDOW "TITLE"            ... gone again
//   hang WINDOW ms=N / answering WINDOW   the hang window stops and resumes
//   stall ms=N / stall exit          the lists window's long list stalls or ends the program
//   wm_keydown|wm_keyup|wm_syskeydown|wm_syskeyup WINDOW vk=0xHH scan=0xHH repeat=N
//   wm_char|wm_syschar|wm_deadchar|wm_sysdeadchar|wm_unichar WINDOW code=0xHHHH ["TEXT"]
//       (UTF-16 code units; a lone surrogate has no text field)
//   wm_Lbuttondown|up|dblclk (L = l, r, m) WINDOW x=N y=N mk=0xHHHH
//   wm_xbuttondown|up|dblclk WINDOW button=N x=N y=N mk=0xHHHH
//   wm_mousewheel|wm_mousehwheel WINDOW delta=N x=N y=N mk=0xHHHH
//   wm_command WINDOW code=N [NAME] "TEXT" [EXTRA...]   from a control; WINDOW is
//       the control's class with the command id (a toolbar's button id)
//       EXTRA: check=N (check boxes, radio buttons), sel=N (list and combo
//       boxes' LBN_/CBN_SELCHANGE), checked=N (toolbar buttons)
//   wm_command menu#ID "TEXT" / wm_command accel#ID      a menu item, an accelerator
//   wm_notify WINDOW code=N [NAME] "TEXT" [EXTRA...]
//       EXTRA: item=N old=0xHHHH new=0xHHHH (LVN_ITEMCHANGED), item=N (a list
//       view's NM_CLICK, NM_DBLCLK), item="TEXT" (TVN_SELCHANGED), sel=N
//       (TCN_SELCHANGE), date=YYYY-MM-DD or date=none (DTN_DATETIMECHANGE)
//   wm_hscroll|wm_vscroll WINDOW code=N pos=N            from a trackbar or scroll bar
//   wm_dropfiles WINDOW x=N y=N client=0|1 "FILE"...
//   ole_dragenter WINDOW x=N y=N keys=0xHHHH [nofiles] / ole_dragleave WINDOW
//   ole_drop WINDOW x=N y=N keys=0xHHHH "FILE"...   (or nofiles: no CF_HDROP)
//   exit code=N                      the last line
#pragma once
#include <windows.h>
#include "platform/win32/unique_handle.h"
#include <mutex>
#include <string>
#include <string_view>

namespace vorn::target {

class EventLog {
 public:
  // Opens (creating) the file for appending; others may read and write it.
  bool open(const std::wstring& path);
  // Writes one line; the CR LF is added. Any thread.
  void write(std::string_view line);

 private:
  std::mutex lock_;
  platform::win32::UniqueHandle file_;
};

// The program's log.
EventLog& eventLog();

std::string utf8(std::wstring_view text);
std::wstring wide(std::string_view utf8Text);
// 0x followed by at least `digits` upper-case hex digits.
std::string hex(unsigned long long value, int digits);
// The WINDOW field of a line.
std::string windowField(HWND hwnd);
// A window's text, read in this process.
std::wstring textOf(HWND hwnd);

}  // namespace vorn::target
