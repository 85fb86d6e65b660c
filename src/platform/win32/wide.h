// The one bridge between Text and the wide strings of the Win32 API.
#pragma once
#include <windows.h>
#include "platform/path_text.h"
#include "platform/text.h"

namespace vorn::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide strings are UTF-16");

inline std::wstring toWide(TextView text) { return std::wstring(text.begin(), text.end()); }
// A path for a Win32 call. One holding a NUL becomes the empty path, which
// names nothing, rather than be read only up to the NUL.
inline std::wstring toWidePath(TextView path) {
  return namesNoFile(path) ? std::wstring() : toWide(path);
}
inline Text fromWide(const wchar_t* s, size_t n) {
  return Text(reinterpret_cast<const char16_t*>(s), n);
}
inline Text fromWide(const std::wstring& s) { return fromWide(s.data(), s.size()); }

// The system's message for an error code, without the trailing line break.
Text systemErrorText(DWORD code);

}  // namespace vorn::platform
