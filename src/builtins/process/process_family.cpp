// The process family's registration table and its end-of-run clean-up.
#include "builtins/process/process_functions.h"
#include "platform/sound_player.h"

namespace vorn::builtins::process {

namespace {
constexpr FamilyEntry kRows[] = {
    {BuiltinId::Exec, execProgram},   {BuiltinId::Doscmd, runDoscmd},      {BuiltinId::Powershell, runPowershell},
    {BuiltinId::Sleep, sleepSeconds}, {BuiltinId::Sound, playSound},       {BuiltinId::Gettime, getTime},
    {BuiltinId::Poff, powerOff},      {BuiltinId::Kindofos, kindOfOs},     {BuiltinId::Cpuuserate, cpuUseRate},
    {BuiltinId::Setclear, setClear},
};
}  // namespace

const FamilyTable kProcessFunctions = kRows;

bool waitShouldEnd(BuiltinCall& call) { return call.host().stopRequested() || call.host().stopping(); }

void closeProcessorSampler();

void endProcessRun() {
  platform::closeSound();
  closeProcessorSampler();
}

}  // namespace vorn::builtins::process
