// vorn-cli [--unchanged] [--memory-limit MB] SCRIPT [PARAMS...]: runs a
// script on the host through the engine's run, as vorn.exe does, within
// vorn.exe's 2 GB of memory unless the option says otherwise (0: no limit).
// PRINT lines go to stdout, errors (message, then location) and messages to
// stderr. Exit code:
// EXITEXIT's, 9 after a reader, compile, check or unhandled error, else 0.
#include <cstdio>
#include <string_view>
#include <vector>
#include "compiler/static_check.h"
#include "engine/engine_run.h"
#include "host/posix/memory_limit.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace {

using namespace vorn;

class ConsoleRun : public engine::RunHost {
 public:
  void printLine(TextView line) override { std::printf("%s\n", toUtf8(line).c_str()); }
  void scriptError(TextView message, TextView location) override {
    std::fprintf(stderr, "%s\n", toUtf8(message).c_str());
    if (!location.empty()) std::fprintf(stderr, "%s\n", toUtf8(location).c_str());
  }
  // No one to ask: a warning outside TRY is reported and ends the run.
  bool askAbort(TextView message) override {
    writeError(message);
    return true;
  }
  void showMessage(TextView message) override { writeError(message); }
  void readerError(TextView text) override { writeError(text); }
  void cleanUp() override { std::fflush(stdout); }

 private:
  static void writeError(TextView text) { std::fprintf(stderr, "%s\n", toUtf8(text).c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
  // --unchanged: run as a reload of a script that passed the check before,
  // which gets the marker scan only (script tests of run-time errors).
  // --memory-limit MB: the run's memory (host::limitMemory), 0 for none.
  int first = 1;
  bool unchanged = false;
  uint64_t memoryLimit = host::kDefaultMemoryLimitMb;
  for (; first < argc; ++first) {
    const std::string_view option = argv[first];
    if (option == "--unchanged") {
      unchanged = true;
    } else if (option == "--memory-limit" && first + 1 < argc) {
      auto megabytes = host::parseMemoryLimit(argv[++first]);
      if (!megabytes) {
        std::fprintf(stderr, "vorn-cli: --memory-limit takes megabytes (0: no limit), not '%s'\n", argv[first]);
        return 2;
      }
      memoryLimit = *megabytes;
    } else {
      break;
    }
  }
  if (argc < first + 1) {
    std::fprintf(stderr, "usage: vorn-cli [--unchanged] [--memory-limit MB] SCRIPT [PARAMS...]\n");
    return 2;
  }
  if (!host::limitMemory(memoryLimit)) std::fprintf(stderr, "vorn-cli: the memory limit could not be set\n");
  // Without a file the engine would run an empty unsaved text.
  if (!platform::fileExists(fromUtf8(argv[first]))) {
    std::fprintf(stderr, "FILE not found :%s\n", argv[first]);
    return engine::kFailedRunExitCode;
  }
  // As in vorn.exe, the script's folder is the current folder from the
  // load on: relative include and file names start there.
  engine::ScriptRequest request;
  request.path = platform::fullPath(fromUtf8(argv[first]));
  request.asUnchanged = unchanged;
  for (int i = first + 1; i < argc; ++i) request.parameters.push_back(fromUtf8(argv[i]));
  platform::setCurrentDirectory(directoryOf(request.path));

  compiler::OptionEffects noWindowEffects;
  engine::Engine engine(noWindowEffects, defaultRunState(), compiler::systemLanguage());
  engine.setStaticCheck([](const compiler::CompiledProgram& program, engine::RunDeclarations& run) {
    return compiler::checkBeforeRun({program, run.tables(), run.globals(), run.options()}, true,
                                    compiler::systemLanguage());
  });
  ConsoleRun console;
  return engine.run(request, console).exitCode;
}
