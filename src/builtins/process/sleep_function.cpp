// SLEEP over the program's clock, message pump and run flags.
#include "builtins/process/process_functions.h"
#include "builtins/process/process_messages.h"
#include "builtins/process/sleep_wait.h"
#include "platform/clock.h"

namespace vorn::builtins::process {

namespace {
// Binds sleepFor's hooks to the platform clock and message pump and to this call's stop and pause
// state; it holds a reference, so the call must outlive it.
class RunSleepHooks : public SleepHooks {
 public:
  explicit RunSleepHooks(BuiltinCall& call) : call_(call) {}
  void wait(uint32_t ms) override { platform::waitPumping(ms); }
  void pump() override { platform::pumpMessages(); }
  uint64_t nowMs() override { return platform::tickMs(); }
  bool stopRequested() override { return waitShouldEnd(call_); }
  bool paused() override { return call_.host().paused(); }

 private:
  BuiltinCall& call_;
};
}  // namespace

// Sleeps for the given seconds while honouring the call's stop request and the host's pause.
void sleepInCall(BuiltinCall& call, double seconds) {
  RunSleepHooks hooks(call);
  sleepFor(seconds, hooks);
}

Status sleepSeconds(BuiltinCall& call, Value& result) {
  // More than one argument is an error.
  if (call.count() > 1) return Status::failure(processMessage(ProcessMessage::SleepTooMany));
  sleepInCall(call, call.number(0));
  result = Value();
  return Status::ok();
}

}  // namespace vorn::builtins::process
