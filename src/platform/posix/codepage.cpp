// ANSI code page on the host build: glibc iconv, with the code page taken
// from VORN_CODEPAGE (default 1252) so tests can run as a Japanese system.
#include "platform/codepage.h"
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <string>

namespace vorn::platform {

namespace {

std::string iconvName() { return "CP" + std::to_string(ansiCodePage()); }

// Runs one iconv conversion; returns false when some input could not be
// converted (the rest is still converted, the bad unit replaced by `fallback`).
bool convert(const char* to, const char* from, std::string_view in, std::string& out,
             std::string_view fallback, size_t unit) {
  out.clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  bool exact = true;
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  std::string buffer(in.size() * 4 + 16, '\0');
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      exact = false;
      size_t skip = std::min(unit, inLeft);
      inPtr += skip;
      inLeft -= skip;
      out.append(fallback);
    }
  }
  iconv_close(cd);
  return exact;
}

}  // namespace

unsigned ansiCodePage() {
  const char* value = std::getenv("VORN_CODEPAGE");
  unsigned page = value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : 0;
  return page ? page : 1252;
}

Text decodeAnsi(std::string_view bytes) {
  std::string utf16;
  convert("UTF-16LE", iconvName().c_str(), bytes, utf16, std::string("\xFD\xFF", 2), 1);
  Text out(utf16.size() / 2, u'\0');
  std::memcpy(out.data(), utf16.data(), out.size() * 2);
  return out;
}

bool encodeAnsi(TextView text, Bytes& out) {
  std::string_view raw(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  return convert(iconvName().c_str(), "UTF-16LE", raw, out, "?", 2);
}

bool japaneseLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::strncmp(value, "ja", 2) == 0;
  }
  return false;
}

}  // namespace vorn::platform
