// Runs the main body of a compiled program: PARAM_STR, then its frame; at
// the end the script threads it started are stopped and waited for.
#include "engine/executor.h"
#include <memory>
#include "engine/frame_runner.h"
#include "engine/script_threads.h"
#include "platform/main_thread.h"
#include "values/declare.h"
#include "values/float_control.h"

namespace vorn::engine {

namespace {

// The main body's PRINT: lines script threads queued before it come first.
class MainOutput : public OutputSink {
 public:
  explicit MainOutput(OutputSink& host) : host_(host) {}
  void printLine(TextView line) override {
    if (platform::mainThreadWorkPending()) platform::serviceMainThread();
    host_.printLine(line);
  }

 private:
  OutputSink& host_;
};

void runBody(RunShared& shared, const RunContext& run) {
  // Every run starts with the default control word, whatever SET8087CW
  // left on this thread before.
  setCurrentControlWord(kDefaultControlWord);
  auto main = std::make_unique<FrameRunner>(shared, 0);
  Symbol paramStr = intern(u"PARAM_STR");
  resetResultArray(main->frame(), paramStr);
  for (const Text& parameter : run.parameters) {
    if (appendResultArray(main->frame(), paramStr, Value::text(parameter)) < 0) {
      run.errors.scriptError(u"PARAM_STR", Text());
      shared.outcome.failed = true;
      return;
    }
  }
  // Module constructors run once, before the main body.
  // (an error there was reported like any other and ends the run).
  if (!runModuleConstructors(shared, main->frame(), main->context()) || shared.abort || shared.stopping()) return;
  main->run();
}

}  // namespace

RunOutcome runMain(const RunContext& run) {
  platform::markMainThread();
  MainOutput output(run.output);
  ScriptThreads threads(run);  // finished before `shared`, whose abort flag the threads read
  builtins::RunServices services = run.services;
  services.threads = &threads;
  const RunContext context{run.program,   run.globals,    run.runState, run.language, output,
                           run.errors,    run.parameters, run.functions, run.options, run.modules,
                           run.scriptFolder, services};
  RunShared shared(context);
  shared.threads = &threads;
  LiveMainRun live(shared);
  runBody(shared, context);
  threads.finish();
  if (threads.failed()) shared.outcome.failed = true;
  return shared.outcome;
}

}  // namespace vorn::engine
