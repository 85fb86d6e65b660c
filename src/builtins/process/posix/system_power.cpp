// The host build controls no power: each request does nothing.
#include "builtins/process/power_control.h"

namespace vorn::builtins::process {

void SystemPowerControl::enableShutdownPrivilege() {}
void SystemPowerControl::setPowerState(bool, bool) {}
void SystemPowerControl::monitorPower(int32_t) {}
void SystemPowerControl::startScreenSaver() {}
void SystemPowerControl::exitWindows(uint32_t) {}

}  // namespace vorn::builtins::process
