// The command line: vorn.exe [switch] [script [parameters...]], with one
// switch at most and only as the first argument.
#pragma once
#include <vector>
#include "platform/text.h"

namespace vorn::host {

enum class RunMode : int {
  Interactive = 0,   // no arguments; one such instance at a time
  HandOverRun = 1,   // /k: give the script to a running instance to run
  RunAndExit = 2,    // a script: run it, then exit, no main window
  HandOverLoad = 3,  // /l: give the script to a running instance to load
  Encipher = 9,      // /a: write the enciphered form of the script and exit
};

// Modes 0, 1 and 3 show the main window and use the settings.
inline bool isInteractive(RunMode mode) {
  return mode != RunMode::RunAndExit && mode != RunMode::Encipher;
}

// The argument of the restarted instance in mode 2 (restart hand-over).
inline constexpr char16_t kRestartArgument[] = u"VORN_REBOOT_$2";
// The temporary script of the browser-recording tool Tolvan.
inline constexpr char16_t kTolvanScript[] = u"TOLVAN_$TEMP$.VRN";

struct CommandLine {
  RunMode mode = RunMode::Interactive;
  // The script followed by each parameter after a CR, so parameters keep
  // their blanks (script_spec.h reads it with SpecForm::CommandLine).
  Text scriptSpec;
  Text outputFile;               // mode 9 only; empty when not given
  bool noTaskbarButton = false;  // "/NI"
  bool restart = false;          // the restart argument was met
  bool tolvanRun = false;        // a script error ends the process with code 9
};

// `arguments` excludes the program itself.
CommandLine parseCommandLine(const std::vector<Text>& arguments);

// The arguments after the program name of a Windows command line, split as
// the shell's CommandLineToArgvW splits them: blanks (space, tab) separate,
// quotes group, 2n backslashes before a quote give n and the quote counts,
// 2n+1 give n and a literal quote, "" inside quotes gives a literal quote
// and ends the quoted part. The program name is taken raw: up to the next
// quote when it starts with one, else up to the first blank.
std::vector<Text> splitCommandLine(TextView commandLine);

}  // namespace vorn::host
