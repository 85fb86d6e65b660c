// Time and waiting. Every wait in the system pumps the program's window
// messages so the user interface stays live.
#pragma once
#include <cstdint>

namespace vorn::platform {

uint64_t tickMs();               // monotonic milliseconds
void pumpMessages();             // handle pending window messages, if any
void waitPumping(unsigned ms);   // sleep for at least ms while pumping

// The program's idle work after a pump step: the log's flush once a minute,
// the wait while a run is paused. Never called from inside itself, so it may
// pump. Main thread only; null removes it.
using PumpHook = void (*)();
void setPumpHook(PumpHook hook);

// A quit message that a pump met is kept here for the program's own message
// loop (a pump inside a run must not swallow it, nor put it back where it
// would be met again before any input). False while none came.
bool quitPending(int* exitCode = nullptr);

}  // namespace vorn::platform
