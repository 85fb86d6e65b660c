// FenwaAddon.dll: one process-wide message buffer with a stream to write into
// it and get_message to read it line by line, plus the process's symbol
// handler, so code writing into the buffer can resolve symbols.
#include <windows.h>
#include <dbghelp.h>

#include <atomic>
#include <ostream>

#include "fenwa_api.h"
#include "message_buffer.h"

namespace {

class CriticalSection {
 public:
  CriticalSection() { InitializeCriticalSection(&section_); }
  ~CriticalSection() { DeleteCriticalSection(&section_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  void enter() { EnterCriticalSection(&section_); }
  void leave() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

// Everything lives as long as the library is loaded: constructed when it is
// loaded, destroyed when it is unloaded.
struct Library {
  fenwa::MessageBuffer buffer;
  std::ostream stream{&buffer};
  CriticalSection startup;
  std::atomic<bool> started{false};
  std::atomic<fenwa::MessageBuffer*> active{nullptr};
  bool symbolsReady = false;  // SymInitialize succeeded
};

Library library;

}  // namespace

extern "C" {

void startup_fenwa() {
  if (library.started) return;
  library.startup.enter();
  if (!library.started) {
    HANDLE process = GetCurrentProcess();
    // A handler left by an earlier load of this library, or by anyone else,
    // would make SymInitialize fail.
    SymCleanup(process);
    library.symbolsReady = SymInitialize(process, nullptr, TRUE) != FALSE;
    library.active = &library.buffer;
    library.started = true;
  }
  library.startup.leave();
}

int shutdown_fenwa() {
  BOOL cleaned = SymCleanup(GetCurrentProcess());
  library.started = false;
  return cleaned;
}

std::ostream* get_internal_message_buffer() { return &library.stream; }

int __stdcall get_message(char* buffer, int size) {
  fenwa::MessageBuffer* active = library.active;
  return active && active->readLine(buffer, size) ? 1 : 0;
}

}  // extern "C"
