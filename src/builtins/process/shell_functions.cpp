// DOSCMD and POWERSHELL: a command run through the command interpreter or
// PowerShell, its output captured while it runs.
#include "builtins/process/command_text.h"
#include "builtins/process/process_functions.h"
#include "builtins/process/process_messages.h"
#include "builtins/process/shell_program.h"
#include "platform/child_process.h"

namespace vorn::builtins::process {

namespace {
// The program that starts POWERSHELL's command line; setPowershellProgram replaces it.
Text gPowershellProgram = u"powershell";

uint32_t limitOf(double ms) {
  // Zero, negative and NaN all give 0; anything at or above 4e9 is held at 4000000000 so it fits
  // uint32_t.
  if (!(ms > 0)) return 0;
  return ms >= 4.0e9 ? 4000000000u : static_cast<uint32_t>(ms);
}
}  // namespace

Text setPowershellProgram(TextView program) {
  Text previous = gPowershellProgram;
  gPowershellProgram = program.empty() ? u"powershell"_t : Text(program);
  return previous;
}

Status runDoscmd(BuiltinCall& call, Value& result) {
  if (!platform::ChildProcess::available())
    return Status::failure(processMessage(ProcessMessage::WindowsOnly, call.name()));
  result = Value::text(Text());
  const bool showWindow = call.number(2) != 0;
  // Argument 1 is both the wait limit and a switch: any nonzero limit turns capture off, as a
  // shown window does.
  const bool capture = call.number(1) == 0 && !showWindow;
  const int64_t option = call.integer(3);
  // Option bit 1 selects UTF-16 for both the command line and the decoding of the output; bit 2
  // returns the exit code instead of the text.
  const bool utf16 = (option & 1) != 0;

  platform::ChildStart how;
  how.commandLine = doscmdCommandLine(call.text(0), utf16);
  how.show = showWindow ? platform::ChildShow::Normal : platform::ChildShow::Hidden;
  how.captureOutput = capture;
  platform::ChildProcess child;
  // A failed start is not an error: the result stays the empty text.
  if (!child.start(how)) return Status::ok();
  // The stop callback lets a script stop end the wait early.
  child.waitExit(limitOf(call.number(1)), [&call] { return waitShouldEnd(call); });
  if (!capture) return Status::ok();
  if (option & 2) result = Value::integer(static_cast<int32_t>(child.exitCode()));
  else result = Value::text(doscmdOutputText(child.output(), utf16));
  return Status::ok();
}

Status runPowershell(BuiltinCall& call, Value& result) {
  if (!platform::ChildProcess::available())
    return Status::failure(processMessage(ProcessMessage::WindowsOnly, call.name()));
  result = Value::text(Text());
  const bool noWait = call.number(1) != 0;
  const int64_t mode = call.integer(2);
  // Argument 1 nonzero starts without waiting; output is captured only when waiting in mode 0.
  const bool capture = !noWait && mode == 0;
  const int64_t option = call.integer(3);
  // UTF-8 output (option bit 2) is requested only when the output is captured.
  const bool utf8 = capture && (option & 2) != 0;

  platform::ChildStart how;
  how.commandLine = gPowershellProgram + u" " + powershellArguments(call.text(0), utf8, (option & 1) != 0);
  // Mode 0 while waiting runs hidden, mode 2 minimized, every other case normal.
  how.show = mode == 0 && !noWait ? platform::ChildShow::Hidden
             : mode == 2          ? platform::ChildShow::Minimized
                                  : platform::ChildShow::Normal;
  how.captureOutput = capture;
  platform::ChildProcess child;
  if (!child.start(how)) return Status::ok();
  auto stop = [&call] { return waitShouldEnd(call); };
  // waitIdle runs even in no-wait mode; waitExit follows only when waiting.
  child.waitIdle(0, stop);
  if (!noWait) child.waitExit(0, stop);
  if (capture) result = Value::text(powershellOutputText(child.output(), utf8));
  return Status::ok();
}

}  // namespace vorn::builtins::process
