// vorn-cli SCRIPT [PARAMS...]: compiles and runs a script's main body on the
// host. PRINT lines go to stdout, errors (message, then location) to stderr.
// Exit code: EXITEXIT's, 9 after a compile or unhandled error, else 0.
#include <cstdio>
#include <vector>
#include "compiler/compile_messages.h"
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "platform/files.h"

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
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorn-cli SCRIPT [PARAMS...]\n");
    return 2;
  }
  const Text path = fromUtf8(argv[1]);
  // Without a file the loader would run an empty unsaved text.
  if (!platform::fileExists(path)) {
    std::fprintf(stderr, "FILE not found :%s\n", argv[1]);
    return kFailedRun;
  }
  const Language language = compiler::systemLanguage();
  compiler::OptionEffects noWindowEffects;
  engine::CompileTimeEvaluator evaluator(defaultRunState(), language);
  engine::RunDeclarations run(noWindowEffects, evaluator, language);
  evaluator.useGlobals(run.globals());
  TReadVrnFile reader;
  engine::LoadedProgram loaded = engine::loadProgram(reader, {}, path, run.pass());
  ConsoleRun console;
  int code = 0;
  if (loaded.error) {
    console.scriptError(loaded.error->message, loaded.error->location);
    code = kFailedRun;
  } else {
    std::vector<Text> parameters;
    for (int i = 2; i < argc; ++i) parameters.push_back(fromUtf8(argv[i]));
    engine::RunOutcome outcome = engine::runMain(
        {loaded.program, run.globals(), defaultRunState(), language, console, console, parameters,
         &run.tables().functions, &run.options(), &run.tables().modules});
    code = outcome.failed ? kFailedRun : outcome.exitCode;
  }
  std::fflush(stdout);
  run.endRun();
  return code;
}
