// The bodies of the process and system family and its registration table.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::process {

Status execProgram(BuiltinCall& call, Value& result);       // EXEC
Status runDoscmd(BuiltinCall& call, Value& result);         // DOSCMD
Status runPowershell(BuiltinCall& call, Value& result);     // POWERSHELL
Status sleepSeconds(BuiltinCall& call, Value& result);      // SLEEP
Status playSound(BuiltinCall& call, Value& result);         // SOUND
Status getTime(BuiltinCall& call, Value& result);           // GETTIME
Status powerOff(BuiltinCall& call, Value& result);          // POFF
Status kindOfOs(BuiltinCall& call, Value& result);          // KINDOFOS
Status cpuUseRate(BuiltinCall& call, Value& result);        // CPUUSERATE
Status setClear(BuiltinCall& call, Value& result);          // SETCLEAR

extern const FamilyDescriptor kProcessFamily;

// True when the run asks every wait to end: a stop request, or the calling
// frame is aborting.
bool waitShouldEnd(BuiltinCall& call);

// Waits `seconds` in the manner of SLEEP (pumping, ended by a stop, held
// while the run is paused): SLEEP itself and the waits of the window and
// input functions.
void sleepInCall(BuiltinCall& call, double seconds);

// The host's one-second timer: once CPUUSERATE has opened the sampler, a
// sample on every tick makes the next CPUUSERATE give the last second's load.
void sampleProcessorLoad();


}  // namespace vorn::builtins::process
