// The exports of FenwaAddon.dll, for the library itself and for code that
// loads it with LoadLibrary and GetProcAddress (by these plain names).
#pragma once
#include <ostream>

extern "C" {
// Starts the symbol handler for the process and activates the message buffer.
void startup_fenwa();
// Releases the symbol handler; the buffer and its text stay readable.
int shutdown_fenwa();
// The message stream. Code writing through it must be built with the same
// compiler and standard library as the library, and should use only write()
// and put(): formatted output would look up locale facets by this module's
// own facet ids, which another static copy of the standard library numbers
// differently.
std::ostream* get_internal_message_buffer();
// 1 with the next line in buffer, 0 when there is none, when the library is
// not started, when buffer is null or when size is below 1.
int __stdcall get_message(char* buffer, int size);
}

namespace fenwa {
using StartupFn = void (*)();
using ShutdownFn = int (*)();
using StreamFn = std::ostream* (*)();
using GetMessageFn = int(__stdcall*)(char* buffer, int size);
}  // namespace fenwa
