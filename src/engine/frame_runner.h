// One frame of a run (the main body or one call of a user function) and what
// every frame of the run shares. The frame runs statement by statement from
// the compiled kinds and parts; calls leave through FrameCalls.
#pragma once
#include <atomic>
#include <memory>
#include <vector>
#include "engine/executor.h"
#include "values/evaluator.h"
#include "values/expression_cache.h"
#include "values/frame.h"
#include "values/operators.h"
#include "values/predefined_seam.h"
#include "values/store_seams.h"

namespace vorn::engine {

class FirstReport : public ErrorReporter {
 public:
  void report(TextView message) override {
    if (first.empty()) first = Text(message);
  }
  Text first;
};

// What every frame of one run shares.
struct RunShared {
  explicit RunShared(const RunContext& context) : run(context) {}
  const RunContext& run;
  ExpressionCache cache;
  std::atomic<bool> abort{false};
  RunOutcome outcome;
  bool stopAll = false;  // EXITEXIT, a stop or a reported error
  int depth = 0;
};

// User functions first, then built-ins.
class FrameCalls : public CallSeam {
 public:
  FrameCalls(RunShared& shared, Frame& frame) : shared_(shared), frame_(frame) {}
  bool call(const CallSite& site, EvalContext& context, Value& result) override;
  bool isModuleName(TextView) const override { return false; }

 private:
  RunShared& shared_;
  Frame& frame_;
};

enum class BlockType { Loop, Branches };

struct OpenBlock {
  BlockType type;
  size_t opener;
  size_t closer;               // NEXT, WEND, UNTIL, ENDIF or SELEND
  std::vector<size_t> others;  // ELSEIF/ELSE or CASE/DEFAULT statements ending a taken branch
  double end = 0, step = 0;    // FOR
};

// One frame: the main body or one call of a user function, run from the
// statement after its header up to its FEND.
class FrameRunner {
 public:
  FrameRunner(RunShared& shared, size_t header)
      : shared_(shared),
        run_(shared.run),
        program_(shared.run.program),
        header_(header),
        frame_(header == 0 ? NameCase::Folded : NameCase::Exact),
        view_(frame_),
        variables_(frame_, run_.globals),
        predefined_(frame_, run_.runState),
        constants_(frame_, run_.globals, &predefined_),
        calls_(shared, frame_),
        context_{view_, variables_, constants_, calls_, members_, reports_, {}, nullptr, &shared.cache},
        outcome_(shared.outcome),
        cache_(shared.cache) {
    if (const compiler::RunOptions* options = run_.options) {
      context_.options.shortCircuit = options->shortCircuit;
      context_.options.roundValue = options->roundValue;
      context_.options.sameStr = options->sameStr;
      context_.options.specialChar = options->specialChar;
    }
    context_.options.controlWord = currentControlWord();
  }

  Frame& frame() { return frame_; }
  EvalContext& context() { return context_; }
  bool setLocal(TextView name, const Value& v) { return assign(name, v); }
  const Text& firstReport() const { return reports_.first; }

  void run();

 private:

  bool value(TextView text, Value& out, bool condition = false);
  bool truth(TextView text, bool& out);
  bool number(TextView text, double& out);
  bool bound(TextView text, double& out);
  // SELECT and condition comparisons follow the same OPTIONs as expressions.
  OperatorOptions operatorOptions() const;
  bool japanese() const { return run_.language == Language::Japanese; }
  bool fail(Text message);
  bool assign(TextView reference, const Value& v);
  // `S = S + x` with a text x grows S in place.
  bool tryAppend(const compiler::AssignmentParts& parts);
  bool closesBranch(size_t pc);
  size_t leaveBranches();
  // Drops open blocks down to the n-th enclosing loop, which stays on top.
  // False when fewer loops are open: the count left over stays pending and
  // skips the rest of the body.
  bool unwindToLoop(int64_t count);
  int64_t countOf(TextView text);
  // The value's text decides: a number, truncated, or TRUE/FALSE in any
  // case; anything else leaves the code as it was.
  void exitCode(TextView text);
  bool forContinues(const OpenBlock& loop, double current);
  size_t step(size_t pc);

  RunShared& shared_;
  const RunContext& run_;
  const compiler::CompiledProgram& program_;
  size_t header_;
  Frame frame_;
  FrameEvalView view_;
  StoreVariables variables_;
  PredefinedNames predefined_;
  StoreConstants constants_;
  FrameCalls calls_;
  NoMembers members_;
  FirstReport reports_;
  EvalContext context_;
  RunOutcome& outcome_;
  ExpressionCache& cache_;
  std::vector<OpenBlock> blocks_;
  bool failed_ = false;
  bool ended_ = false;
};


// Calls user function `function` from the frame whose evaluation context is
// `context`; the result is RESULT for a FUNCTION.
bool callUser(RunShared& shared, int32_t function, const CallSite& site, EvalContext& context, Value& result);

}  // namespace vorn::engine
