// Run mode, script specification and flags from the argument list.
#include "host/command_line.h"

namespace vorn::host {

namespace {

// Switches compare exactly as written: "/Ni" is not "/NI".
bool isSwitch(TextView argument, CommandLine& line) {
  if (argument == u"/k" || argument == u"/K") line.mode = RunMode::HandOverRun;
  else if (argument == u"/l" || argument == u"/L") line.mode = RunMode::HandOverLoad;
  else if (argument == u"/a" || argument == u"/A") line.mode = RunMode::Encipher;
  else if (argument == u"/NI" || argument == u"/ni") line.noTaskbarButton = true;
  else return false;
  return true;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<Text>& arguments) {
  CommandLine line;
  if (arguments.empty()) return line;
  line.mode = RunMode::RunAndExit;
  bool haveScript = false;
  bool haveOutput = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Text& argument = arguments[i];
    if (argument == kRestartArgument) {
      line.restart = true;
      break;
    }
    if (i == 0 && isSwitch(argument, line)) continue;
    if (!haveScript) {
      line.scriptSpec = argument;
      haveScript = true;
    } else if (line.mode == RunMode::Encipher) {
      if (!haveOutput) line.outputFile = argument;
      haveOutput = true;
    } else {
      line.scriptSpec += u'\r';
      line.scriptSpec += argument;
    }
  }
  line.tolvanRun = asciiUpper(line.scriptSpec).find(kTolvanScript) != Text::npos;
  return line;
}

}  // namespace vorn::host
