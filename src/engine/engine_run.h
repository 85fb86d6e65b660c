// One run of a script from the host's request to the clean-up: load and
// compile, the static check, the main body as many times as asked with the
// globals put back between passes, then the clean-up, the OPTION undo and
// the exit code. The engine object lives as long as the program, so the
// reader's change check spans runs.
//
// Main thread only.
#pragma once
#include <functional>
#include <optional>
#include <vector>
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "engine/run_declarations.h"
#include "source/script_reader.h"

namespace vorn::engine {

// What a run needs from the program around it: where PRINT lines and errors
// go (the log window and script message box, or the console), and the steps
// the windows take part in.
class RunHost : public OutputSink, public RunErrorSink {
 public:
  // The compile starts: the log drops the last run's overrides before the
  // OPTION words of this compile apply. `settings` takes the program-wide
  // settings an OPTION may override for one run.
  virtual void compileStarting(compiler::RunScopedSettings& /*settings*/) {}
  // The compile succeeded; what its OPTION words set is in `declarations`.
  virtual void compiled(RunDeclarations& /*declarations*/) {}
  // The reader could not give a script (no file, unreadable, ...): the text
  // has no location and is shown plainly, not as a script error.
  virtual void readerError(TextView text) = 0;
  // Flush the log and close what the run opened, before the OPTION undo.
  virtual void cleanUp() {}
  // What the program offers the run's built-ins (its windows, its power
  // control); the engine adds the run's threads.
  virtual builtins::RunServices services() { return {}; }
};

struct ScriptRequest {
  Text path;
  Lines unsavedText;              // run when no file exists at `path`
  std::vector<Text> parameters;   // PARAM_STR
  int runCount = 1;               // below 1 means 1
  // Run as a reload of a script that passed the check before: the marker
  // scan only, without the whole-program check, changed or not.
  bool asUnchanged = false;
};

struct ScriptResult {
  int exitCode = 0;
  bool failed = false;    // reader, compile, check or unhandled script error
  bool stopped = false;   // a stop request ended the run
  int passes = 0;         // main-body passes started
};

// The whole-program check that runs before the first pass of a changed
// script (vorn.exe sets compiler::checkBeforeRun); it returns the first
// problem found. The loader's marker scan runs on every run regardless.
using StaticCheck =
    std::function<std::optional<compiler::CompileError>(const compiler::CompiledProgram&, RunDeclarations&)>;

// The exit code of a run that ended on an error and set none of its own.
inline constexpr int kFailedRunExitCode = 9;

class Engine {
 public:
  Engine(compiler::OptionEffects& effects, const RunState& runState, compiler::Language language);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void setStaticCheck(StaticCheck check) { staticCheck_ = std::move(check); }

  ScriptResult run(const ScriptRequest& request, RunHost& host);

  RunDeclarations& declarations() { return declarations_; }

 private:
  const RunState& runState_;
  compiler::Language language_;
  CompileTimeEvaluator evaluator_;
  RunDeclarations declarations_;
  TReadVrnFile reader_;
  StaticCheck staticCheck_;
};

// The global variables and hash tables as the compile left them, put back
// before each later pass of a repeated run.
class GlobalSnapshot {
 public:
  void take(GlobalStore& globals);
  void restore(GlobalStore& globals) const;

 private:
  std::vector<Variable> variables_;
  std::vector<HashTable> hashTables_;
};

}  // namespace vorn::engine
