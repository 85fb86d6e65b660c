// Test tool standing in for powershell.exe (Wine's prints nothing): writes
// a byte order mark, then "ran: " and the command it was given, decoded from
// "-EncodedCommand BASE64" (UTF-16LE) when given that way, in UTF-8 with
// bare LF line ends, then a Japanese line.
#include <windows.h>
#include <string>

namespace {

int valueOf(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c - L'A';
  if (c >= L'a' && c <= L'z') return c - L'a' + 26;
  if (c >= L'0' && c <= L'9') return c - L'0' + 52;
  if (c == L'+') return 62;
  if (c == L'/') return 63;
  return -1;
}

std::wstring decodeUtf16Base64(const std::wstring& text) {
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (wchar_t c : text) {
    int v = valueOf(c);
    if (v < 0) continue;
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  std::wstring out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return out;
}

void write(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command;
  if (argc > 2 && std::wstring(argv[1]) == L"-EncodedCommand") {
    command = decodeUtf16Base64(argv[2]);
  } else {
    for (int i = 1; i < argc; ++i) command += (i > 1 ? L" " : L"") + std::wstring(argv[i]);
  }
  write(L"\uFEFFran: " + command + L"\n\u65E5\u672C\n");
  return 0;
}
