// The host build controls no power: each request does nothing.
#include "builtins/process/power_control.h"

namespace vorn::builtins::process {

namespace {
class NoPowerControl : public PowerControl {
 public:
  void enableShutdownPrivilege() override {}
  void setPowerState(bool, bool) override {}
  void monitorPower(int32_t) override {}
  void startScreenSaver() override {}
  void exitWindows(uint32_t) override {}
  void requestRestart(bool continueScript) override {
    if (RestartHandOver handOver = restartHandOver()) handOver(continueScript);
  }
};
}  // namespace

PowerControl& systemPowerControl() {
  static NoPowerControl control;
  return control;
}

}  // namespace vorn::builtins::process
