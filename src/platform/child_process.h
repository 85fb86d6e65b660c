// Starting another program and waiting for it, for EXEC, DOSCMD and
// POWERSHELL. Every wait here is in short slices that pump the program's
// messages and ask `stop` whether to give up; output is drained while the
// child runs, so a child that writes more than a pipe holds still ends.
// The host build starts nothing: start() fails and `available()` is false.
#pragma once
#include <cstdint>
#include <functional>
#include "platform/text.h"

namespace vorn::platform {

enum class ChildShow : uint8_t { Default, Normal, Hidden, Minimized };

struct ChildStart {
  Text commandLine;
  Text folder;  // the child's current folder; empty: this process's
  ChildShow show = ChildShow::Default;
  int32_t x = -1, y = -1, width = -1, height = -1;  // start-up place; -1: not given
  bool captureOutput = false;  // standard output and error into a pipe, input the NUL device
};

using StopCheck = std::function<bool()>;

class ChildProcess {
 public:
  ChildProcess();
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  static bool available();

  // False when the program could not be started (`error()` tells why).
  bool start(const ChildStart& how);
  uint32_t error() const { return error_; }
  uint32_t processId() const { return processId_; }

  // Until the child waits for input, at most `limitMs` (0: no limit), or a stop.
  void waitIdle(uint32_t limitMs, const StopCheck& stop);
  // Until the child ends, `limitMs` passed (0: no limit) or `stop` says so.
  // True when it ended.
  bool waitExit(uint32_t limitMs, const StopCheck& stop);
  // The exit code; 259 while the child still runs.
  uint32_t exitCode() const;
  // Everything the child wrote so far (captured children only).
  const Bytes& output();

 private:
  void drain();
  struct Handles;
  Handles* handles_;
  uint32_t error_ = 0;
  uint32_t processId_ = 0;
  Bytes output_;
};

}  // namespace vorn::platform
