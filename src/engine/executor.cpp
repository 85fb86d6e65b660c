// Runs the main body of a compiled program: PARAM_STR, then its frame.
#include "engine/executor.h"
#include <memory>
#include "engine/frame_runner.h"
#include "values/declare.h"

namespace vorn::engine {

RunOutcome runMain(const RunContext& run) {
  RunShared shared(run);
  auto main = std::make_unique<FrameRunner>(shared, 0);
  Symbol paramStr = intern(u"PARAM_STR");
  resetResultArray(main->frame(), paramStr);
  for (const Text& parameter : run.parameters) {
    if (appendResultArray(main->frame(), paramStr, Value::text(parameter)) < 0) {
      run.errors.scriptError(u"PARAM_STR", Text());
      shared.outcome.failed = true;
      return shared.outcome;
    }
  }
  // Module constructors run once, before the main body.
  // (an error there was reported like any other and ends the run).
  if (!runModuleConstructors(shared, main->frame(), main->context()) || shared.abort || shared.stopping())
    return shared.outcome;
  main->run();
  return shared.outcome;
}

}  // namespace vorn::engine
