// POFF's restart request in vorn.exe: the system's power control, except
// that a restart request is noted (from any script thread) for the program
// to carry out once the run has been cleaned up (host/win32/restart.h).
#pragma once
#include <optional>
#include "builtins/process/power_control.h"

namespace vorn::host {

class RestartingPowerControl final : public builtins::process::SystemPowerControl {
 public:
  void requestRestart(bool continueScript) override;
};

// The continue flag of a request made since the last call; empty when none.
std::optional<bool> takeRestartRequest();

}  // namespace vorn::host
