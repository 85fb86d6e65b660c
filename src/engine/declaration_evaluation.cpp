// Compile-time evaluation for the declaration pass.
#include "engine/declaration_evaluation.h"
#include "builtins/builtin_table.h"
#include "builtins/dispatch.h"
#include "engine/run_call_host.h"
#include "values/evaluator.h"
#include "values/predefined_seam.h"
#include "values/store_seams.h"

namespace vorn::engine {

namespace {

// A declaration's built-in runs before the run: no windows, threads or power.
const builtins::RunServices kNoServices;

// Keeps only the first message. evaluate turns a kept message into a failure even when the
// evaluation itself returned true.
class FirstReport : public ErrorReporter {
 public:
  void report(TextView message) override {
    if (first.empty()) first = Text(message);
  }
  Text first;
};

// Built-ins run; user functions, DLL functions and THREAD cannot yet.
class CompileTimeCalls : public CallSeam {
 public:
  CompileTimeCalls(Frame& frame, GlobalStore& globals, const std::atomic<bool>& abort,
                   compiler::Language language)
      : frame_(frame), globals_(globals), abort_(abort), language_(language) {}

  // Any name that is not a built-in is refused with the compile-time call message. A built-in runs
  // with a host that has no run services and uses runControl().
  bool call(const CallSite& site, EvalContext& context, Value& result) override {
    int32_t id = builtins::findBuiltinForCall(site.name);
    if (id < 0) {
      context.reporter.report(compiler::compileTimeCallMessage(site.name, language_));
      return false;
    }
    RunCallHost host(context, frame_, globals_, abort_, runControl(), kNoServices);
    return builtins::callBuiltin(static_cast<builtins::BuiltinId>(id), std::span<const Text>(site.argumentTexts),
                       frame_, host, result);
  }
  // During declarations no name counts as a module.
  bool isModuleName(TextView) const override { return false; }

 private:
  Frame& frame_;
  GlobalStore& globals_;
  const std::atomic<bool>& abort_;
  compiler::Language language_;
};

}  // namespace

// useGlobals must be called first; otherwise the evaluation fails with a fixed message and nothing
// is evaluated.
bool CompileTimeEvaluator::evaluate(TextView expression, Value& out, Text& error) {
  if (!globals_) {
    error = u"Declarations evaluated without a global store";
    return false;
  }
  GlobalStore& globals = *globals_;
  // All seams are built again for each call over the scratch frame. Variables and constants
  // therefore resolve only in the global store, which holds the initialisers stored before this
  // one.
  FrameEvalView view(scratch_);
  StoreVariables variables(scratch_, globals);
  PredefinedNames predefined(scratch_, runState_);
  StoreConstants constants(scratch_, globals, &predefined);
  // neverAborts_ stays false here, so built-ins see no abort.
  CompileTimeCalls calls(scratch_, globals, neverAborts_, language_);
  NoMembers members;
  FirstReport reports;
  EvalContext context{view, variables, constants, calls, members, reports, {}};
  bool ok = evaluateText(expression, context, false, out);
  // A reported message wins over the evaluator's own result.
  if (!reports.first.empty()) {
    error = reports.first;
    return false;
  }
  return ok;
}

}  // namespace vorn::engine
