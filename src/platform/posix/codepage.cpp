// ANSI code page on the host build, with the code page taken from
// VORN_CODEPAGE (default 1252) so tests can run as a Japanese system.
//
// Windows reads and writes every byte of its single-byte code pages and of
// 932 where glibc's tables leave gaps, so an ANSI file read and written back
// keeps every byte. The host builds the same mapping once per code page: the
// characters iconv knows, then the bytes Windows gives a character iconv
// lacks (a single-byte page's undefined byte is the control character of the
// same number unless listed below). Writing is the exact inverse, as
// WideCharToMultiByte with WC_NO_BEST_FIT_CHARS: iconv's best-fit forms
// (932's U+00A5 as a backslash) are refused. Other code pages go through
// iconv as they are.
#include "platform/codepage.h"
#include <array>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

struct ByteUnit {
  unsigned char byte;
  char16_t unit;
};

// Bytes Windows maps where iconv has no character, other than the same-number
// control characters: private-use characters, and 932's single bytes.
struct PageExtras {
  unsigned page;
  std::vector<ByteUnit> bytes;
};

const std::vector<PageExtras>& pageExtras() {
  static const std::vector<PageExtras> extras = {
      {874, {{0xDB, 0xF8C1}, {0xDC, 0xF8C2}, {0xDD, 0xF8C3}, {0xDE, 0xF8C4},
             {0xFC, 0xF8C5}, {0xFD, 0xF8C6}, {0xFE, 0xF8C7}, {0xFF, 0xF8C8}}},
      {932, {{0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}}},
      {1250, {}}, {1251, {}}, {1252, {}},
      {1253, {{0xAA, 0xF8F9}, {0xD2, 0xF8FA}, {0xFF, 0xF8FB}}},
      {1254, {}},
      {1255, {{0xCA, 0x05BA}, {0xD9, 0xF88D}, {0xDA, 0xF88E}, {0xDB, 0xF88F}, {0xDC, 0xF890},
              {0xDD, 0xF891}, {0xDE, 0xF892}, {0xDF, 0xF893}, {0xFB, 0xF894}, {0xFC, 0xF895},
              {0xFF, 0xF896}}},
      {1256, {}},
      {1257, {{0xA1, 0xF8FC}, {0xA5, 0xF8FD}}},
      {1258, {}},
  };
  return extras;
}

constexpr uint16_t kNoBytes = 0xFFFF;

// One code page as Windows maps it.
struct PageTable {
  std::array<char16_t, 256> single{};
  std::array<bool, 256> lead{};
  std::vector<char16_t> pairs;  // lead << 8 | trail; 0 where undefined
  std::vector<uint16_t> bytes = std::vector<uint16_t>(0x10000, kNoBytes);  // a pair as lead << 8 | trail
  char16_t undefined = 0;       // a pair without a character, or a lead byte at the end
};

// One character through a reset converter; false unless `in` converts whole.
bool convertOne(iconv_t cd, const char* in, size_t size, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[16];
  char* inPtr = const_cast<char*>(in);
  size_t inLeft = size;
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft) return false;
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
  out.assign(buffer, sizeof buffer - outLeft);
  return true;
}

bool oneUnit(const std::string& utf16, char16_t& unit) {
  if (utf16.size() != 2) return false;
  unit = static_cast<char16_t>(static_cast<unsigned char>(utf16[0]) | static_cast<unsigned char>(utf16[1]) << 8);
  return true;
}

std::unique_ptr<PageTable> buildTable(const PageExtras& extras) {
  const std::string name = "CP" + std::to_string(extras.page);
  iconv_t decoder = iconv_open("UTF-16LE", name.c_str());
  if (decoder == reinterpret_cast<iconv_t>(-1)) return nullptr;
  iconv_t encoder = iconv_open(name.c_str(), "UTF-16LE");
  if (encoder == reinterpret_cast<iconv_t>(-1)) {
    iconv_close(decoder);
    return nullptr;
  }
  auto table = std::make_unique<PageTable>();
  const bool doubleByte = extras.page == 932;
  std::string out;
  for (unsigned b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    char16_t unit = static_cast<char16_t>(b);
    if (convertOne(decoder, &in, 1, out)) oneUnit(out, unit);
    table->single[b] = unit;
    table->lead[b] = doubleByte && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC));
  }
  for (const ByteUnit& extra : extras.bytes) table->single[extra.byte] = extra.unit;
  if (doubleByte) {
    table->undefined = 0x30FB;  // KATAKANA MIDDLE DOT, 932's default character
    table->pairs.assign(0x10000, 0);
    for (unsigned lead = 0; lead < 256; ++lead) {
      if (!table->lead[lead]) continue;
      for (unsigned trail = 1; trail < 256; ++trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char16_t unit;
        if (convertOne(decoder, in, 2, out) && oneUnit(out, unit)) table->pairs[lead << 8 | trail] = unit;
      }
    }
  }
  // Writing: iconv's form when it reads back as the same character.
  for (unsigned u = 0; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    if (!convertOne(encoder, in, 2, out)) continue;
    const auto first = static_cast<unsigned char>(out[0]);
    if (out.size() == 1 && !table->lead[first] && table->single[first] == u) table->bytes[u] = first;
    if (out.size() == 2 && table->lead[first]) {
      const unsigned pair = first << 8 | static_cast<unsigned char>(out[1]);
      if (table->pairs[pair] == u) table->bytes[u] = static_cast<uint16_t>(pair);
    }
  }
  for (unsigned b = 0; b < 256; ++b)
    if (!table->lead[b] && table->bytes[table->single[b]] == kNoBytes) table->bytes[table->single[b]] = static_cast<uint16_t>(b);
  iconv_close(decoder);
  iconv_close(encoder);
  return table;
}

// The Windows mapping of the current code page, or null for a code page
// left to iconv.
const PageTable* pageTable() {
  static std::mutex mutex;
  static std::map<unsigned, std::unique_ptr<PageTable>> tables;
  const unsigned page = ansiCodePage();
  std::lock_guard lock(mutex);
  auto found = tables.find(page);
  if (found != tables.end()) return found->second.get();
  for (const PageExtras& extras : pageExtras())
    if (extras.page == page) return (tables[page] = buildTable(extras)).get();
  return (tables[page] = nullptr).get();
}

Text decodeWith(const PageTable& table, std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!table.lead[b]) {
      out += table.single[b];
    } else if (i + 1 == bytes.size() || bytes[i + 1] == '\0') {
      out += table.undefined;  // a NUL after a lead byte stays a character of its own
    } else {
      const char16_t unit = table.pairs[b << 8 | static_cast<unsigned char>(bytes[++i])];
      out += unit ? unit : table.undefined;
    }
  }
  return out;
}

bool encodeWith(const PageTable& table, TextView text, Bytes& out) {
  out.clear();
  out.reserve(text.size());
  bool exact = true;
  for (char16_t unit : text) {
    const uint16_t code = table.bytes[unit];
    if (code == kNoBytes) {
      out += '?';
      exact = false;
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
  }
  return exact;
}

}  // namespace

unsigned ansiCodePage() {
  const char* value = std::getenv("VORN_CODEPAGE");
  unsigned page = value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : 0;
  return page ? page : 1252;
}

Text decodeAnsi(std::string_view bytes) {
  if (const PageTable* table = pageTable()) return decodeWith(*table, bytes);
  std::string utf16;
  convert("UTF-16LE", iconvName().c_str(), bytes, utf16, std::string("\xFD\xFF", 2), 1);
  Text out(utf16.size() / 2, u'\0');
  std::memcpy(out.data(), utf16.data(), out.size() * 2);
  return out;
}

bool encodeAnsi(TextView text, Bytes& out) {
  if (const PageTable* table = pageTable()) return encodeWith(*table, text, out);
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
