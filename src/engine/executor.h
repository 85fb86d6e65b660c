// Runs the main body of a compiled program statement by statement, from the
// compiled kinds and the parts parsed at compile time.
#pragma once
#include <span>
#include "builtins/run_services.h"
#include "compiler/compiled_program.h"
#include "compiler/function_table.h"
#include "compiler/run_options.h"
#include "platform/language.h"
#include "values/globals.h"
#include "values/run_state.h"

namespace vorn::engine {

// Where PRINT lines go: the log, or stdout in the command-line runner.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void printLine(TextView line) = 0;
};

// Where a script error that ends the run goes, the question a warning asks
// and plain messages with an OK button. vorn.exe logs the error and shows the script message box (texts from
// engine/error_text.h); vorn-cli writes to standard error.
class RunErrorSink {
 public:
  virtual ~RunErrorSink() = default;
  virtual void scriptError(TextView message, TextView location) = 0;
  // A warning outside TRY: the message and "Do you want to abort?". True
  // (Yes) ends the run; without a user to ask, the run ends.
  virtual bool askAbort(TextView message) { return true; }
  // A message that only informs (OK button); the run goes on. Without a
  // user to show it to, nothing is shown.
  virtual void showMessage(TextView /*message*/) {}
};

struct RunOutcome {
  int exitCode = 0;
  bool failed = false;      // a script error ended the run
  bool scriptExit = false;  // EXITEXIT ended it
};

struct RunContext {
  const compiler::CompiledProgram& program;
  GlobalStore& globals;
  const RunState& runState;
  Language language;
  OutputSink& output;
  RunErrorSink& errors;
  std::span<const Text> parameters = {};  // the run's PARAM_STR
  const compiler::FunctionTable* functions = nullptr;  // user functions; none without
  const compiler::RunOptions* options = nullptr;       // OPTION settings; defaults without
  const compiler::ModuleTable* modules = nullptr;      // MODULE/CLASS names; none without
  TextView scriptFolder = {};  // where a DLL given by bare name is looked for first
  builtins::RunServices services = {};  // the program's; the run adds its threads
};

// Nested user calls allowed before a call reports the depth error. The
// native stack left is checked too (engine/frame_calls.h), and usually ends
// runaway recursion first; this bounds the frames' heap use.
constexpr int kMaxCallDepth = 50000;

RunOutcome runMain(const RunContext& run);

}  // namespace vorn::engine
