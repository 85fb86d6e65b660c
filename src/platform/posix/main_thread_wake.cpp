// The host build has no message loop: the main thread runs queued work in
// its pumps and waits (platform/posix/clock.cpp), so waking needs nothing.
#include "platform/main_thread.h"

namespace vorn::platform {

void prepareMainThreadWake() {}
void wakeMainThread() {}

}  // namespace vorn::platform
