// ANSI code page and language through the Win32 API.
#include "platform/codepage.h"
#include "platform/win32/wide.h"

namespace vorn::platform {

unsigned ansiCodePage() { return GetACP(); }

// Sizes the wide text with a first call and converts with a second; empty input returns early,
// since the conversion calls report a zero length as failure.
Text decodeAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return fromWide(out);
}

// Returns false when some character has no exact form in the ANSI code page: WC_NO_BEST_FIT_CHARS
// stops lookalike substitution, so such characters become the default character and set
// usedDefault, while out still holds the converted bytes.
bool encodeAnsi(TextView text, Bytes& out) {
  out.clear();
  if (text.empty()) return true;
  auto wide = reinterpret_cast<const wchar_t*>(text.data());
  int length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr,
                              &usedDefault);
  out.resize(n);
  // Cleared again so only the real conversion decides the result.
  usedDefault = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, out.data(), n, nullptr,
                      &usedDefault);
  return !usedDefault;
}

bool japaneseLanguage() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

// A code the system cannot describe gives "System error " and the number, for example "System
// error 1234"; LocalFree releases the buffer FormatMessageW allocated.
Text systemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  Text text = n ? fromWide(buffer, n) : u"System error " + fromUtf8(std::to_string(code));
  if (buffer) LocalFree(buffer);
  return Text(trim(text));
}

}  // namespace vorn::platform
