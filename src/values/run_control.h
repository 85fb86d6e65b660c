// The flags a run is steered by: the stop request level and the STOP window
// state. The user interface writes them; the executor, on any script thread,
// polls them between statements. Each is one atomic, so no lock is needed.
#pragma once
#include <atomic>

namespace vorn {

enum class StopWindowState : int { Idle = 0, Recording = 1, Running = 2, Paused = 3 };

class RunControl {
 public:
  int stopLevel() const { return stopLevel_.load(std::memory_order_relaxed); }
  bool stopRequested() const { return stopLevel() != 0; }
  void setStopLevel(int level) { stopLevel_.store(level, std::memory_order_relaxed); }
  void raiseStopLevel(int by) { stopLevel_.fetch_add(by, std::memory_order_relaxed); }

  // The STOP button: 1 when nothing is pending yet. False when a stop was
  // already asked for, so a second press does nothing.
  bool pressStopButton();

  // The stop hot key: adds 10 while the level is at most 90. Returns true
  // when the level was already above 10, the cue to bring the program's
  // windows to the front.
  bool pressStopHotKey();

  StopWindowState state() const { return static_cast<StopWindowState>(state_.load(std::memory_order_relaxed)); }
  void setState(StopWindowState state) { state_.store(static_cast<int>(state), std::memory_order_relaxed); }
  bool runActive() const { return state() >= StopWindowState::Running; }

 private:
  std::atomic<int> stopLevel_{0};
  std::atomic<int> state_{0};
};

// The one instance of the process.
RunControl& runControl();

}  // namespace vorn
