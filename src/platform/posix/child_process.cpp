// The host build starts no programs.
#include "platform/child_process.h"

namespace vorn::platform {

struct ChildProcess::Handles {};

ChildProcess::ChildProcess() : handles_(nullptr) {}
ChildProcess::~ChildProcess() = default;
bool ChildProcess::available() { return false; }
bool ChildProcess::start(const ChildStart&) {
  // Every start fails this way, so callers read error_; the waits return at once, and waitExit
  // reports the child as already gone.
  error_ = 50;  // ERROR_NOT_SUPPORTED
  return false;
}
void ChildProcess::waitIdle(uint32_t, const StopCheck&) {}
bool ChildProcess::waitExit(uint32_t, const StopCheck&) { return true; }
uint32_t ChildProcess::exitCode() const { return 0; }
// output_ is never filled here.
const Bytes& ChildProcess::output() { return output_; }
void ChildProcess::drain() {}


}  // namespace vorn::platform
