// POFF: power, monitor and log-off control through the power seam.
#include "builtins/process/power_control.h"
#include "builtins/process/process_functions.h"
#include "platform/clock.h"

namespace vorn::builtins::process {

namespace {
// The script ends as by EXITEXIT: pending FINALLY parts under OPTION
// OPTFINALLY, the script exit flag, the frame's abort flag. As with
// EXITEXIT, a repeated run goes on with its next pass.
void exitScript(BuiltinCall& call) {
  call.host().exitScript();
  call.frame().abortFlag = true;
}
}  // namespace

Status powerOff(BuiltinCall& call, Value& result) {
  result = Value();
  const PowerAction action = decodePowerAction(call.integer(0));
  SystemPowerControl system;
  PowerControl* offered = call.host().services().power;
  PowerControl& control = offered ? *offered : system;
  control.enableShutdownPrivilege();
  switch (action.request) {
    case PowerRequest::None: break;
    case PowerRequest::Hibernate:
    case PowerRequest::Sleep:
      control.setPowerState(action.request == PowerRequest::Sleep, action.force);
      for (int i = 0; i < 6; ++i) platform::waitPumping(20);
      break;
    case PowerRequest::MonitorLow: control.monitorPower(1); break;
    case PowerRequest::MonitorOff: control.monitorPower(2); break;
    case PowerRequest::MonitorOn: control.monitorPower(-1); break;
    case PowerRequest::ScreenSaver: control.startScreenSaver(); break;
    case PowerRequest::Restart:
      exitScript(call);
      // Every pass ends. vorn.exe's hand-over notes the request and
      // restarts once the run has been cleaned up.
      call.host().requestStop();
      control.requestRestart(call.integer(1) != 0);
      break;
    case PowerRequest::ExitWindows:
      exitScript(call);
      control.exitWindows(action.exitFlags);
      break;
  }
  return Status::ok();
}

}  // namespace vorn::builtins::process
