// The process family's registration table and its end-of-run clean-up.
#include "builtins/process/process_functions.h"
#include "platform/sound_player.h"

namespace vorn::builtins::process {

void closeProcessorSampler();

namespace {

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Exec, execProgram},   {BuiltinId::Doscmd, runDoscmd},      {BuiltinId::Powershell, runPowershell},
    {BuiltinId::Sleep, sleepSeconds}, {BuiltinId::Sound, playSound},       {BuiltinId::Gettime, getTime},
    {BuiltinId::Poff, powerOff},      {BuiltinId::Kindofos, kindOfOs},     {BuiltinId::Cpuuserate, cpuUseRate},
    {BuiltinId::Setclear, setClear},
};

// The sound device and the processor sampler close.
void endProcessRun() {
  platform::closeSound();
  closeProcessorSampler();
}

}  // namespace

const FamilyDescriptor kProcessFamily = {kRows, nullptr, endProcessRun};

bool waitShouldEnd(BuiltinCall& call) { return call.host().stopRequested() || call.host().stopping(); }

}  // namespace vorn::builtins::process
