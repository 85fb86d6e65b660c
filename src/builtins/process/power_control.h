// POFF: the action decoded into one request, and the seam that carries it
// out. The real seam suspends, powers the monitor, logs off, shuts down or
// restarts the machine; tests put a recorder in its place, so those paths
// never run in a test.
#pragma once
#include <cstdint>

namespace vorn::builtins::process {

inline constexpr int64_t kPForce = 8, kPPowerOff = 16, kPShutdown = 32, kPReboot = 64, kPLogoff = 128,
                         kPSuspend = 256, kPSuspend2 = 512, kPMoniPower = 1024, kPMoniPower2 = 2048,
                         kPMoniPower3 = 4096, kPScreenSave = 8192, kPVornReexec = 16384;

// EWX_* values of the exit-windows request.
inline constexpr uint32_t kEwxLogoff = 0, kEwxShutdown = 1, kEwxReboot = 2, kEwxForce = 4, kEwxPowerOff = 8;

enum class PowerRequest : uint8_t { None, Hibernate, Sleep, MonitorLow, MonitorOff, MonitorOn, ScreenSaver, Restart, ExitWindows };

struct PowerAction {
  PowerRequest request = PowerRequest::None;
  bool force = false;        // Hibernate and Sleep
  uint32_t exitFlags = 0;    // ExitWindows: EWX_* flags (0 is a log-off)
};

// The first matching action decides; 0 counts as a power-off.
PowerAction decodePowerAction(int64_t action);

class PowerControl {
 public:
  virtual ~PowerControl() = default;
  virtual void enableShutdownPrivilege() = 0;
  virtual void setPowerState(bool sleep, bool force) = 0;  // false: hibernate
  virtual void monitorPower(int32_t state) = 0;           // 1 low, 2 off, -1 on
  virtual void startScreenSaver() = 0;
  virtual void exitWindows(uint32_t flags) = 0;
  // The restart hand-over: the program saves the run and starts again. Not
  // this family's job: a program that can restart offers its own power
  // control (RunServices::power) with this overridden. May be called on any
  // script thread.
  virtual void requestRestart(bool continueScript) = 0;
};

// The system's own requests (host build: every request does nothing). A
// restart request does nothing: POFF has ended the run already.
class SystemPowerControl : public PowerControl {
 public:
  void enableShutdownPrivilege() override;
  void setPowerState(bool sleep, bool force) override;
  void monitorPower(int32_t state) override;
  void startScreenSaver() override;
  void exitWindows(uint32_t flags) override;
  void requestRestart(bool) override {}
};

}  // namespace vorn::builtins::process
