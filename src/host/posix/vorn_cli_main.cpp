// vorn-cli: runs a script on the host as vorn.exe runs one from its command
// line, for machines without a desktop (CI, scheduled jobs), within
// vorn.exe's 2 GB of memory unless --memory-limit says otherwise. PRINT
// lines go to stdout, errors (message, then location) and messages to stderr.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include "platform/language.h"
#include "compiler/static_check.h"
#include "engine/engine_run.h"
#include "host/command_line.h"
#include "host/main_caption.h"
#include "host/posix/memory_limit.h"
#include "host/script_spec.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace {

using namespace vorn;

constexpr char kHelp[] =
    "usage: vorn-cli [--unchanged] [--memory-limit MB] SCRIPT [PARAMS...]\n"
    "Runs a vorn script without a desktop, as `vorn.exe SCRIPT [PARAMS...]` does.\n"
    "  SCRIPT     .vrn is added when missing; a relative path counts from the\n"
    "             current folder\n"
    "  PARAMS     the script's PARAM_STR; -rN runs the main body N times\n"
    "  --unchanged  run as a reload of an unchanged script (no whole-program check)\n"
    "  --memory-limit MB  the run's memory, as vorn.exe's 2 GB by default (0: none);\n"
    "             past it the script gets the \"Out of memory\" error\n"
    "GET_VORN_NAME and the default INI file come from the script's file name.\n"
    "PRINT lines go to standard output whole (NUL characters included); output\n"
    "is flushed within about 10 ms and before every wait, so a killed or hung\n"
    "run keeps what it printed. Errors and messages go to standard error.\n"
    "Exit status: the EXITEXIT code when it is 0-255; any other EXITEXIT code\n"
    "(negative, or above 255) gives 255, so a failed run never reads as 0;\n"
    "9 after a read, compile, check or unhandled script error; 2 for a bad\n"
    "command line. vorn.exe keeps the full 32-bit code.\n";

// Output collects in stdio's buffer and leaves at the executor's pump tick
// (every 10 ms of running), at the start of every wait and at the end, so
// a PRINT loop costs no write per line and a hang loses nothing printed.
bool outputPending = false;

void flushOutput() {
  if (!outputPending) return;
  outputPending = false;
  std::fflush(stdout);
}

class ConsoleRun : public engine::RunHost {
 public:
  void printLine(TextView line) override {
    std::string bytes = toUtf8(line);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    outputPending = true;
  }
  void scriptError(TextView message, TextView location) override {
    writeError(message);
    if (!location.empty()) writeError(location);
  }
  // No one to ask: a warning outside TRY is reported and ends the run.
  bool askAbort(TextView message) override {
    writeError(message);
    return true;
  }
  void showMessage(TextView message) override { writeError(message); }
  void readerError(TextView text) override { writeError(text); }
  void cleanUp() override { flushOutput(); }

 private:
  // What was printed before stays before the error where both meet.
  static void writeError(TextView text) {
    flushOutput();
    std::string bytes = toUtf8(text);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  }
};

// A shell keeps 8 bits of an exit status: a code it cannot hold must not
// read as success (256) or as another small code.
int shellExitCode(int code) { return code >= 0 && code <= 255 ? code : 255; }

int usageError(const char* problem) {
  std::fprintf(stderr, "vorn-cli: %s\n%s", problem, kHelp);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Text> arguments;
  bool unchanged = false;
  uint64_t memoryLimit = host::kDefaultMemoryLimitMb;
  int first = 1;
  for (; first < argc; ++first) {
    std::string_view option(argv[first]);
    if (option == "--help" || option == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (option == "--unchanged") {
      unchanged = true;
    } else if (option == "--memory-limit" && first + 1 < argc) {
      auto megabytes = host::parseMemoryLimit(argv[++first]);
      if (!megabytes) return usageError("--memory-limit takes megabytes (0: no limit)");
      memoryLimit = *megabytes;
    } else {
      break;
    }
  }
  for (int i = first; i < argc; ++i) arguments.push_back(fromUtf8(argv[i]));

  // The same reading as vorn.exe's: one switch at most, then the script and
  // its parameters. Only mode 2 (run, then exit) exists here.
  const host::CommandLine commandLine = host::parseCommandLine(arguments);
  if (commandLine.mode == host::RunMode::Interactive) return usageError("no script given");
  if (commandLine.mode != host::RunMode::RunAndExit || commandLine.restart)
    return usageError("only a script run is available here (no /k, /l, /a or restart)");
  if (!host::limitMemory(memoryLimit)) std::fprintf(stderr, "vorn-cli: the memory limit could not be set\n");

  // The script's folder becomes the current folder: relative include and
  // file names start there.
  const Text programFolder(directoryOf(platform::programPath()));
  host::LoadedScriptSpec loaded = host::loadScriptSpec(
      commandLine.scriptSpec, host::SpecForm::CommandLine, host::PathBase::CurrentFolder, programFolder);
  if (loaded.failed()) {
    std::fprintf(stderr, "%s\n", toUtf8(loaded.error).c_str());
    return engine::kFailedRunExitCode;
  }

  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  platform::setPumpHook(&flushOutput);

  host::MainCaption caption;
  caption.set(host::captionOf(loaded.spec.path));
  compiler::OptionEffects noWindowEffects;
  engine::Engine engine(noWindowEffects, caption, uiLanguage());
  engine.setStaticCheck([](const compiler::CompiledProgram& program, engine::RunDeclarations& run) {
    return compiler::checkBeforeRun({program, run.tables(), run.globals(), run.options()}, true,
                                    uiLanguage());
  });
  engine::ScriptRequest request;
  request.path = loaded.spec.path;
  request.parameters = loaded.spec.parameters;
  request.runCount = loaded.spec.runCount;
  request.asUnchanged = unchanged;
  ConsoleRun console;
  const int code = engine.run(request, console).exitCode;
  flushOutput();
  platform::setPumpHook(nullptr);
  return shellExitCode(code);
}
