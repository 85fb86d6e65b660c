// vorn-cli [--unchanged] SCRIPT [PARAMS...]: compiles, checks and runs a
// script's main body on the host. PRINT lines go to stdout, errors (message,
// then location) to stderr. Exit code: EXITEXIT's, 9 after a compile, check
// or unhandled error, else 0.
#include <cstdio>
#include <string_view>
#include <vector>
#include "compiler/compile_messages.h"
#include "compiler/static_check.h"
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace {

using namespace vorn;

constexpr int kFailedRun = 9;

class ConsoleRun : public engine::OutputSink, public engine::RunErrorSink {
 public:
  void printLine(TextView line) override { std::printf("%s\n", toUtf8(line).c_str()); }
  void scriptError(TextView message, TextView location) override {
    std::fprintf(stderr, "%s\n", toUtf8(message).c_str());
    if (!location.empty()) std::fprintf(stderr, "%s\n", toUtf8(location).c_str());
  }
  // No one to ask: a warning outside TRY is reported and ends the run.
  bool askAbort(TextView message) override {
    std::fprintf(stderr, "%s\n", toUtf8(message).c_str());
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // --unchanged: run as a reload of a script that passed the check before,
  // which gets the marker scan only (script tests of run-time errors).
  int first = 1;
  const bool unchanged = argc > 1 && std::string_view(argv[1]) == "--unchanged";
  if (unchanged) ++first;
  if (argc < first + 1) {
    std::fprintf(stderr, "usage: vorn-cli [--unchanged] SCRIPT [PARAMS...]\n");
    return 2;
  }
  // Without a file the loader would run an empty unsaved text.
  if (!platform::fileExists(fromUtf8(argv[first]))) {
    std::fprintf(stderr, "FILE not found :%s\n", argv[first]);
    return kFailedRun;
  }
  // As in vorn.exe, the script's folder is the current folder: relative
  // CALL paths and file names start there.
  const Text path = platform::fullPath(fromUtf8(argv[first]));
  platform::setCurrentDirectory(directoryOf(path));
  const Language language = compiler::systemLanguage();
  compiler::OptionEffects noWindowEffects;
  engine::CompileTimeEvaluator evaluator(defaultRunState(), language);
  engine::RunDeclarations run(noWindowEffects, evaluator, language);
  evaluator.useGlobals(run.globals());
  TReadVrnFile reader;
  engine::LoadedProgram loaded = engine::loadProgram(reader, {}, path, run.pass());
  // Every run of the cli is a first load: the whole program is checked.
  if (!loaded.error)
    loaded.error = compiler::checkBeforeRun({loaded.program, run.tables(), run.globals(), run.options()},
                                            !unchanged, language);
  ConsoleRun console;
  int code = 0;
  if (loaded.error) {
    console.scriptError(loaded.error->message, loaded.error->location);
    code = kFailedRun;
  } else {
    std::vector<Text> parameters;
    for (int i = first + 1; i < argc; ++i) parameters.push_back(fromUtf8(argv[i]));
    engine::RunOutcome outcome = engine::runMain(
        {loaded.program, run.globals(), defaultRunState(), language, console, console, parameters,
         &run.tables().functions, &run.options(), &run.tables().modules});
    code = outcome.failed ? kFailedRun : outcome.exitCode;
  }
  std::fflush(stdout);
  run.endRun();
  return code;
}
