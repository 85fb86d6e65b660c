// The order of one run: load, compile, check, passes, clean-up.
#include "engine/engine_run.h"
#include "builtins/families.h"
#include "engine/program_loader.h"
#include "values/run_control.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace vorn::engine {

// Replaces any earlier snapshot with by-value copies of every global variable and hash table,
// taken under the global lock.
void GlobalSnapshot::take(GlobalStore& globals) {
  auto locked = globals.lock();
  Frame& frame = locked.frame();
  variables_.clear();
  hashTables_.clear();
  for (int32_t slot = 0; slot < frame.variableCount(); ++slot) variables_.push_back(frame.variable(slot));
  for (int32_t i = 0; i < frame.hashTableCount(); ++i) hashTables_.push_back(frame.hashTable(i));
}

void GlobalSnapshot::restore(GlobalStore& globals) const {
  auto locked = globals.lock();
  Frame& frame = locked.frame();
  // Globals made during a pass did not exist before the first one: Empty.
  for (int32_t slot = 0; slot < frame.variableCount(); ++slot) {
    size_t index = static_cast<size_t>(slot);
    // A slot past the snapshot is a global made later: with 5 saved and 7 now, slots 5 and 6
    // become Variable{}.
    frame.variable(slot) = index < variables_.size() ? variables_[index] : Variable{};
  }
  for (int32_t i = 0; i < frame.hashTableCount(); ++i) {
    HashTable& table = frame.hashTable(i);
    size_t index = static_cast<size_t>(i);
    // A table made after the snapshot starts empty again but keeps its case and sort settings.
    table = index < hashTables_.size() ? hashTables_[index] : HashTable(table.caseCare(), table.sortKeys());
  }
}

Engine::Engine(compiler::OptionEffects& effects, const RunState& runState, compiler::Language language)
    : runState_(runState),
      language_(language),
      evaluator_(runState, language),
      declarations_(effects, evaluator_, language) {
  // The compile-time evaluator shares the global store that the run's passes use.
  evaluator_.useGlobals(declarations_.globals());
}

ScriptResult Engine::run(const ScriptRequest& request, RunHost& host) {
  ScriptResult result;
  RunControl& control = runControl();
  control.setStopLevel(0);
  builtins::beginFamilyRuns();

  host.compileStarting(declarations_.settings());
  LoadedProgram loaded = loadProgram(reader_, request.unsavedText, request.path, declarations_.pass(), language_);
  std::optional<compiler::CompileError> error = std::move(loaded.error);
  // The static check runs only when the loader reports a change, the request does not ask to be
  // treated as unchanged, and a check has been set.
  if (!error && loaded.changed && !request.asUnchanged && staticCheck_) {
    error = staticCheck_(loaded.program, declarations_);
    if (error) reader_.forgetLoadedFiles();
  }

  if (error) {
    result.failed = true;
    // Reader errors have no location, so they are shown plainly.
    if (loaded.readerError) host.readerError(error->message);
    else host.scriptError(error->message, error->location);
  } else {
    host.compiled(declarations_);
    // Any count below 1 runs once: 0 or -3 give one pass.
    const int runCount = request.runCount < 1 ? 1 : request.runCount;
    GlobalSnapshot snapshot;
    // A single pass needs no snapshot, and restore is skipped with it.
    if (runCount >= 2) snapshot.take(declarations_.globals());
    const Text folder = directoryOf(platform::fullPath(request.path));
    for (int pass = 0; pass < runCount; ++pass) {
      // Each pass starts from the script's folder, whatever directory an earlier pass left.
      if (!folder.empty()) platform::setCurrentDirectory(folder);
      ++result.passes;
      RunOutcome outcome =
          runMain({loaded.program, declarations_.globals(), runState_, language_, host, host,
                   request.parameters, &declarations_.tables().functions, &declarations_.options(),
                   &declarations_.tables().modules, folder, host.services()});
      // The last pass started decides the exit code.
      result.exitCode = outcome.exitCode;
      if (outcome.failed) {
        result.failed = true;
        break;
      }
      if (control.stopRequested()) {
        result.stopped = true;
        break;
      }
      if (runCount >= 2) snapshot.restore(declarations_.globals());
    }
  }

  // Clean-up: script threads stop at their next statement; the log is
  // flushed before the OPTION words are undone.
  control.raiseStopLevel(1);
  host.cleanUp();
  // What the families kept for the run (open files, DLLs, window IDs) goes
  // before the OPTION undo.
  builtins::endFamilyRuns();
  declarations_.endRun();
  // An error's fixed code, 9, replaces any exit code the script set.
  if (result.failed) result.exitCode = kFailedRunExitCode;
  return result;
}

}  // namespace vorn::engine
