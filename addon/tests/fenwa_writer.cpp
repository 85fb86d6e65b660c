// fenwa_writer.dll: a test library that writes into the message stream of the
// FenwaAddon.dll already loaded in the process, the way code built against
// the library would. It never loads one of its own: a private copy would have
// a buffer nobody reads.
#include <windows.h>

#include <cstring>
#include <ostream>

#include "fenwa_api.h"

namespace {

std::ostream* messageStream() {
  HMODULE addon = GetModuleHandleW(L"FenwaAddon.dll");
  if (!addon) return nullptr;
  auto stream = reinterpret_cast<fenwa::StreamFn>(
      reinterpret_cast<void*>(GetProcAddress(addon, "get_internal_message_buffer")));
  return stream ? stream() : nullptr;
}

// Bytes written, or -1 when text is null, no FenwaAddon.dll is loaded or the
// stream refused the text.
int writeText(const char* text, const char* lineEnd) {
  if (!text) return -1;
  std::ostream* out = messageStream();
  if (!out) return -1;
  size_t length = std::strlen(text);
  size_t endLength = std::strlen(lineEnd);
  out->write(text, static_cast<std::streamsize>(length));
  out->write(lineEnd, static_cast<std::streamsize>(endLength));
  if (!*out) {
    out->clear();  // a later, smaller write may still fit
    return -1;
  }
  return static_cast<int>(length + endLength);
}

}  // namespace

extern "C" {

// The text as given, without a line end.
int __stdcall fenwa_write(const char* text) { return writeText(text, ""); }

// The text followed by CR LF.
int __stdcall fenwa_write_line(const char* text) {
  return writeText(text, "\r\n");
}

}  // extern "C"
