/*
 * Turns POFF's action bits into one PowerAction. The first of the single requests whose bit is set
 * wins; only when none is set do the remaining bits build exit-windows flags.
 */
#include "builtins/process/power_control.h"

namespace vorn::builtins::process {

PowerAction decodePowerAction(int64_t action) {
  PowerAction out;
  out.force = (action & kPForce) != 0;
  if (action & kPSuspend) out.request = PowerRequest::Hibernate;
  else if (action & kPSuspend2) out.request = PowerRequest::Sleep;
  else if (action & kPMoniPower) out.request = PowerRequest::MonitorLow;
  else if (action & kPMoniPower2) out.request = PowerRequest::MonitorOff;
  else if (action & kPMoniPower3) out.request = PowerRequest::MonitorOn;
  else if (action & kPScreenSave) out.request = PowerRequest::ScreenSaver;
  else if (action & kPVornReexec) out.request = PowerRequest::Restart;
  if (out.request != PowerRequest::None) return out;
  // Example: 72 (reboot 64 + force 8) sets no single request and gives ExitWindows with flags 2 |
  // 4 = 6. Log-off alone (128) gives ExitWindows with flags 0. An action whose bits match nothing
  // keeps None.
  if (action == 0) action = kPPowerOff;
  uint32_t flags = 0;
  if (action & kPForce) flags |= kEwxForce;
  if (action & kPPowerOff) flags |= kEwxShutdown | kEwxPowerOff;
  if (action & kPShutdown) flags |= kEwxShutdown;
  if (action & kPReboot) flags |= kEwxReboot;
  if (flags != 0 || (action & kPLogoff)) {
    out.request = PowerRequest::ExitWindows;
    out.exitFlags = flags;
  }
  return out;
}

}  // namespace vorn::builtins::process
