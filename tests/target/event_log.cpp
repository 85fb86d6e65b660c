// The log writer (event_log.h) and the field helpers every event uses.
#include "event_log.h"
#include "command_words.h"
#include <cstdio>

namespace vorn::target {

// FILE_APPEND_DATA without write access sends every write to the end of the file, even when other
// processes also write to it. OPEN_ALWAYS creates a missing file. A second open replaces the
// earlier handle while holding the lock.
bool EventLog::open(const std::wstring& path) {
  std::lock_guard<std::mutex> hold(lock_);
  file_.reset(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return static_cast<bool>(file_);
}

// The line is built before the lock is taken. One WriteFile per line under the lock keeps lines
// from different threads from mixing. Lines written before a successful open are dropped.
void EventLog::write(std::string_view line) {
  std::string whole(line);
  whole += "\r\n";
  std::lock_guard<std::mutex> hold(lock_);
  if (!file_) return;
  // Unbuffered: a reader sees the line as soon as WriteFile returns.
  DWORD written = 0;
  WriteFile(file_.get(), whole.data(), DWORD(whole.size()), &written, nullptr);
}

EventLog& eventLog() {
  static EventLog log;
  return log;
}

// Two calls: the first returns the byte count, the second fills the string. wide below works the
// same way.
std::string utf8(std::wstring_view text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring wide(std::string_view utf8Text) {
  if (utf8Text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), int(utf8Text.size()), nullptr, 0);
  std::wstring out(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), int(utf8Text.size()), out.data(), n);
  return out;
}

// %0*llX pads to at least `digits` digits; for example, hex(27, 4) gives 0x001B.
std::string hex(unsigned long long value, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%0*llX", digits, value);
  return buffer;
}

// A child window becomes CLASS#ID, for example Edit#130, and a top-level window becomes its class
// alone. quoteField leaves plain names bare.
std::string windowField(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  std::string field = utf8(name);
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)
    field += "#" + std::to_string(GetDlgCtrlID(hwnd));
  return quoteField(field);
}

// Allocates room for the terminator, then shrinks the string to the count actually copied.
std::wstring textOf(HWND hwnd) {
  std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  return text;
}

}  // namespace vorn::target
