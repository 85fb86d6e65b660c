/*
 * Version and processor load are unknown here: an empty version, and times that fail.
 */
#include "platform/system_load.h"

namespace vorn::platform {

OsVersion osVersion() { return {}; }
bool processorTimes(uint64_t&, uint64_t&) { return false; }

}  // namespace vorn::platform
