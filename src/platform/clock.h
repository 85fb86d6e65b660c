// Time and waiting. Every wait in the system pumps the program's window
// messages so the user interface stays live.
#pragma once
#include <cstdint>

namespace vorn::platform {

uint64_t tickMs();               // monotonic milliseconds
void pumpMessages();             // handle pending window messages, if any
void waitPumping(unsigned ms);   // sleep for at least ms while pumping

}  // namespace vorn::platform
