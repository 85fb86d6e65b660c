// Run mode, script specification and flags from the argument list.
#include "host/command_line.h"
#include <utility>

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
  // With no arguments the mode stays Interactive. Any argument at all makes the mode RunAndExit
  // unless a first-position switch changes it.
  if (arguments.empty()) return line;
  line.mode = RunMode::RunAndExit;
  bool haveScript = false;
  bool haveOutput = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Text& argument = arguments[i];
    // The restart argument may come at any position. It ends the scan, so arguments after it are
    // dropped.
    if (argument == kRestartArgument) {
      line.restart = true;
      break;
    }
    // Only the first argument can be a switch. A later "/k" is taken as the script or a parameter.
    if (i == 0 && isSwitch(argument, line)) continue;
    if (!haveScript) {
      line.scriptSpec = argument;
      haveScript = true;
    } else if (line.mode == RunMode::Encipher) {
      // In Encipher mode the second non-switch argument is the output file, and any further ones
      // are ignored.
      if (!haveOutput) line.outputFile = argument;
      haveOutput = true;
    } else {
      // For example, "a.vrn", "x y" and "z" give "a.vrn\rx y\rz".
      line.scriptSpec += u'\r';
      line.scriptSpec += argument;
    }
  }
  // The whole specification is upper-cased, parameters included, so a parameter naming the Tolvan
  // script also sets the flag.
  line.tolvanRun = asciiUpper(line.scriptSpec).find(kTolvanScript) != Text::npos;
  return line;
}

std::vector<Text> splitCommandLine(TextView commandLine) {
  const size_t end = commandLine.size();
  auto blank = [&](size_t at) { return commandLine[at] == u' ' || commandLine[at] == u'\t'; };
  size_t at = 0;
  if (at < end && commandLine[at] == u'"') {
    // A quoted program name ends at its closing quote, blank or not.
    at = commandLine.find(u'"', 1);
    // With no closing quote the program name takes the rest of the line, and no arguments follow.
    at = at == TextView::npos ? end : at + 1;
  } else {
    while (at < end && !blank(at)) ++at;
  }
  std::vector<Text> arguments;
  for (;;) {
    while (at < end && blank(at)) ++at;
    // Trailing blanks produce no empty argument.
    if (at == end) return arguments;
    Text argument;
    bool quoted = false;
    while (at < end && (quoted || !blank(at))) {
      char16_t unit = commandLine[at];
      if (unit == u'\\') {
        size_t run = 0;
        while (at < end && commandLine[at] == u'\\') ++run, ++at;
        bool beforeQuote = at < end && commandLine[at] == u'"';
        // `\\\"` (three backslashes, then a quote) gives one backslash and a literal quote. `\\"`
        // gives one backslash, and the quote then toggles quoting. Backslashes not before a quote
        // are kept as they are.
        argument.append(beforeQuote ? run / 2 : run, u'\\');
        if (beforeQuote && run % 2 == 1) {
          argument += u'"';
          ++at;
        }
      } else if (unit == u'"') {
        // `"a""b"` gives a"b: the doubled quote is literal and ends quoting, and the last quote
        // opens quoting again.
        if (quoted && at + 1 < end && commandLine[at + 1] == u'"') {
          argument += u'"';
          quoted = false;
          at += 2;
        } else {
          quoted = !quoted;
          ++at;
        }
      } else {
        argument += unit;
        ++at;
      }
    }
    // An argument can be empty: `""` pushes one.
    arguments.push_back(std::move(argument));
  }
}

}  // namespace vorn::host
