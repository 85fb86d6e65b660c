// One frame of a run (the main body or one call of a user function) and what
// every frame of the run shares. Execute runs the statement at the frame's
// current position; block statements run their bodies through Execute, so
// nesting in the script is nesting here. Errors go through one reporter that
// offers them to the frame's TRY stack first (try_handling.cpp).
#pragma once
#include <atomic>
#include <memory>
#include <span>
#include <vector>
#include "engine/engine_messages.h"
#include "engine/executor.h"
#include "engine/frame_calls.h"
#include "values/run_control.h"
#include "engine/thread_slots.h"
#include "values/evaluator.h"
#include "values/expression_cache.h"
#include "values/frame.h"
#include "values/operators.h"
#include "values/predefined_seam.h"
#include "values/store_seams.h"

namespace vorn::engine {

class FrameRunner;
class ScriptThreads;

// COM_ERR_FLG comes from the run's COM error flag; the rest from the host.
class EngineRunState : public RunState {
 public:
  EngineRunState(const RunState& host, const std::atomic<bool>& comError) : host_(host), comError_(comError) {}
  Text mainWindowCaption() const override { return host_.mainWindowCaption(); }
  bool comErrorFlag(int32_t threadSlot) const override {
    return threadSlot == ownSlot ? comError_.load(std::memory_order_relaxed) : host_.comErrorFlag(threadSlot);
  }
  int32_t ownSlot = 0;  // the thread slot whose flag this run state keeps

 private:
  const RunState& host_;
  const std::atomic<bool>& comError_;
};

// The target of an assignment, split and parsed once.
struct AssignTarget {
  explicit AssignTarget(TextView name) : site(name) {}
  NameSite site;
  Text name;        // base name
  Text reference;   // the whole left side
  std::vector<const Expression*> indices;
  bool indexed = false;
  bool member = false;  // dotted: a module member or a COM property
  bool unreadable = false;  // brackets or quotes do not balance
};

// What a statement needs at each execution, prepared at its first one.
struct PreparedStatement {
  const Expression* expression = nullptr;  // right side, PRINT text, condition
  const Expression* tail = nullptr;        // x of `S = S + x`
  std::unique_ptr<AssignTarget> target;    // assignment and FOR variable
  bool threadStart = false;                // X = THREAD F(): X gets the slot
  // A plain name on the left and a simple expression on the right: the
  // quick numbers may go straight into a local scalar (plainStatement).
  bool quickLocal = false;
};

// What every frame of one run shares.
// A script thread has one of its own (its own cache and prepared
// statements, so no parsed tree is shared between threads); `parent` is the
// starting thread's, whose abort flag and thread table it shares.
struct RunShared {
  explicit RunShared(const RunContext& context, RunShared* parent = nullptr);
  const RunContext& run;
  ExpressionCache cache;
  std::atomic<bool> ownAbort{false};
  std::atomic<bool>& abort;  // the engine's abort flag: a reported error ends the run, threads included
  std::atomic<bool> comError{false};
  bool comIgnore = false;          // COM_ERR_IGN in force
  EngineRunState runState;
  RunOutcome outcome;
  RunControl& control;
  bool exitRequested = false;      // EXITEXIT: stops every frame like a stop request
  int stopHold = 0;                // unwinding under OPTION OPTFINALLY ignores stops
  bool optFinally = false;
  // A new frame's evaluation options from the run's OPTIONs, fixed before
  // the run starts (the control word is the thread's at the frame's start).
  EvalOptions frameOptions;
  // The user functions, fixed once compiled: what a call site's cached
  // position is checked against.
  int32_t functionCount = 0;
  int depth = 0;
  uint64_t lastPump = 0;
  unsigned clockCountdown = 0;  // polls left before the clock is read again
  std::vector<FrameRunner*> frames;  // running frames, innermost last
  std::vector<std::unique_ptr<PreparedStatement>> prepared;

  ScriptThreads* threads = nullptr;                  // the run's script threads
  builtins::RunServices services;                    // what built-ins reach of the program, threads included
  const std::atomic<int>* threadState = nullptr;     // on a script thread: its CTRLTRD state
  int32_t threadSlot = 0;                            // 0 the main body, slot + 1 on a script thread

  // On a script thread: whether CTRLTRD has put it in `state`.
  bool threadIs(ThreadState state) const {
    return threadState && threadState->load(std::memory_order_relaxed) == static_cast<int>(state);
  }
  bool stopping() const {
    return stopHold == 0 && (exitRequested || control.stopRequested() || threadIs(ThreadState::StopRequested));
  }
  bool japanese() const { return run.language == Language::Japanese; }
  CallShared calls;
  // Runners of finished calls, taken again by the next ones.
  std::vector<std::unique_ptr<FrameRunner>> spareRunners;
};

// COM property reads, and the flags of COM_ERR_IGN and COM_ERR_FLG.
class FrameMembers : public MemberSeam {
 public:
  explicit FrameMembers(RunShared& shared) : shared_(shared) {}
  bool read(TextView reference, EvalContext& context, Value& out, Text& error) override;
  void noteError() override { shared_.comError = true; }
  bool errorsIgnored() const override { return shared_.comIgnore; }

 private:
  RunShared& shared_;
};

class FrameReporter : public ErrorReporter {
 public:
  explicit FrameReporter(FrameRunner& runner) : runner_(runner) {}
  void report(TextView message) override;
  void warn(TextView message) override;
  void exitScript() override;
  void reportUncatchable(TextView message) override;

 private:
  FrameRunner& runner_;
};

// One active TRY of the frame; positions are statement numbers.
struct TryEntry {
  size_t tryAt;
  size_t handler;  // its FINALLY or EXCEPT
  size_t endTry;
  bool except;
};

struct WithEntry {
  size_t at;
  Value target;
};

// A name with no operator, parenthesis, quote or space: it can only name a
// variable, not stand for an expression.
bool isPlainName(TextView name);

class FrameRunner {
 public:
  // `header` is the FUNCTION/PROCEDURE line (0 for the main body). The
  // frame inherits the TRY depth of the frame running now.
  FrameRunner(RunShared& shared, size_t header);
  // A finished call's runner, made ready for the call of `header`
  // (a FUNCTION/PROCEDURE line) as if new. True when the frame's variables
  // were exactly `layout` and kept their slots (see Frame::reuse).
  bool restart(size_t header, std::span<const Symbol> layout = {});
  FrameRunner(const FrameRunner&) = delete;
  FrameRunner& operator=(const FrameRunner&) = delete;

  Frame& frame() { return frame_; }
  EvalContext& context() { return context_; }
  bool setLocal(TextView name, const Value& v);
  const Text& firstReport() const { return frame_.errorMessage; }

  // Runs the body up to its FEND, or until the frame or the run stops.
  void run();
  // After the call returned: an error the callee left for a caller with
  // EXCEPT handlers is raised again in the caller. Inline: most calls end
  // without one.
  void passErrorToCaller() {
    if (frame_.caughtFlag) raiseInCaller();
  }

  // The error reporter. `force` reports even after the run was aborted;
  // `catchable` lets TRY handle it.
  void report(TextView message, bool force = false, bool catchable = true);
  void reportOutOfMemory(const std::exception& e);
  void warn(TextView message);
  // EXITEXIT and POFF: the pending FINALLY parts under OPTION OPTFINALLY,
  // then the script exit flag, which stops every frame of the run.
  void exitScript();
  void recordError(TextView message);
  bool handled(TextView message);

 private:
  friend class FrameReporter;

  // --- positions (statement numbers) ---
  size_t at() const { return static_cast<size_t>(frame_.statementBase + frame_.currentStatement); }
  void moveTo(size_t statement) { frame_.currentStatement = static_cast<int32_t>(statement) - frame_.statementBase; }
  // A block handler is done: the position lands after `closer` (Execute adds one).
  void finishBlock(size_t closer) {
    size_t p = at() == 0 ? 0 : at() - 1;
    moveTo(p < closer ? closer : p);
  }
  // Nothing more may run in this frame for now.
  bool halted() const {
    return frame_.abortFlag || breakCount_ > 0 || continueCount_ > 0 || shared_.abort.load(std::memory_order_relaxed);
  }

  // Due every statement: the countdown and the stop test here, the rest in
  // pollSlow.
  bool poll() {
    if (shared_.clockCountdown-- != 0 && !shared_.stopping()) return true;
    return pollSlow();
  }
  bool pollSlow();
  void execute();
  void pump();
  [[gnu::noinline]] void dispatch(size_t pc);
  bool roomForBlock();
  template <typename Handler>
  void guarded(EngineMessage prefix, Handler&& handler);

  // --- statements ---
  PreparedStatement& prepared(size_t pc) {
    if (PreparedStatement* p = shared_.prepared[pc].get()) return *p;
    return prepare(pc);
  }
  PreparedStatement& prepare(size_t pc);
  void prepareAssignment(const compiler::AssignmentParts& a, PreparedStatement& p);
  std::unique_ptr<AssignTarget> makeTarget(TextView reference);
  void plainStatement(size_t pc);
  bool quickAssign(AssignTarget& target, const Expression& e);
  bool assignTo(AssignTarget& target, const Value& v);
  bool readTarget(AssignTarget& target, Value& out);
  bool assignIndexed(AssignTarget& target, const Value& v, Indices indices);
  // The value of a local scalar, or null (then the store's general path).
  const Value* localScalar(AssignTarget& target);
  bool holdsText(AssignTarget& target);
  bool memberIsModule(const AssignTarget& target) const;
  void print(size_t pc);
  void exitExit(TextView text);
  void declareDim(const compiler::DimParts& parts);
  // One item of a DIM; false when it failed (reported).
  bool declareDimItem(const compiler::DimItem& item);
  // An array item's bounds, an omitted first one counted from its values;
  // false when they are wrong (reported).
  bool arrayBounds(const compiler::DimItem& item, std::vector<int64_t>& bounds);
  // Reports a failed declaration or store write; true when it failed.
  bool reportedFailure(const Status& status);
  void declareHashTables(const compiler::HashTableParts& parts);
  void with(TextView text);
  void endWith();
  void breakOrContinue(size_t pc, bool isBreak);
  void notAvailable(size_t pc);
  // THREAD f(...) and X = THREAD f(...) (script_threads.cpp); `target` is X.
  void startThread(TextView callText, AssignTarget* target);
  void redeclareDll(const compiler::DllParts& parts);

  // --- blocks ---
  void runIf(size_t p);
  void runSelect(size_t p);
  void runForCount(size_t p);
  void runForIn(size_t p);
  void runWhile(size_t p);
  void runRepeat(size_t p);
  // Runs statements while the position stays in [from, to).
  void runRange(size_t from, size_t to);
  // One pass of the body of the loop opened at `p`, up to its closer. A
  // CONTINUE for this loop is taken here.
  enum class LoopPass { Next, Continued, Leave };
  LoopPass loopBody(size_t p, size_t closer, size_t first);
  size_t loopCloser(size_t loop) const;
  bool readLoopNumber(AssignTarget& variable, double& out);
  // FOR IN: the items, taken once before the first pass.
  bool collectItems(TextView expression, std::vector<Value>& items);
  void afterLoop(size_t p, size_t closer);
  // Drops the TRY and WITH entries opened inside the block that starts at `p`.
  void closeBlocks(size_t p);
  void dropWiths(size_t after);

  // --- evaluation ---
  bool evaluate(const Expression& e, Value& out, bool condition = false) {
    bool ok = vorn::evaluate(e, context_, condition, out);
    return ok && !halted() && !shared_.stopping();
  }
  bool truth(const Expression& e, bool& out);
  void raiseInCaller();
  [[gnu::noinline]] bool generalTruth(const Expression& e, bool& out);
  bool bound(TextView text, double& out);
  OperatorOptions operatorOptions() const;
  bool japanese() const { return shared_.japanese(); }
  Text text(EngineMessage id, TextView first = {}, TextView second = {}) const {
    return engineMessage(id, run_.language, first, second);
  }

  // --- TRY (try_handling.cpp) ---
  void tryStatement(size_t pc);
  void finallyStatement();
  void exceptStatement();
  bool catchError();
  // Runs a handler part [from, to); false when it was left early.
  bool runHandlerPart(size_t from, size_t to, bool except);
  void unwind();
  // BREAK and CONTINUE: the FINALLY parts of the TRYs inside the loop that
  // starts at `loop`, innermost first. False when one was left early.
  bool runFinallyParts(size_t loop);
  Text location() const;

  void start(size_t header);

  RunShared& shared_;
  const RunContext& run_;
  const compiler::CompiledProgram& program_;
  Frame frame_;
  FrameEvalView view_;
  StoreVariables variables_;
  PredefinedNames predefined_;
  StoreConstants constants_;
  FrameCalls calls_;
  FrameMembers members_;
  FrameReporter reporter_;
  EvalContext context_;
  FrameRunner* caller_;
  int64_t breakCount_ = 0;
  int64_t continueCount_ = 0;
  std::vector<size_t> loops_;  // statements of the active FOR/WHILE/REPEAT
  std::vector<TryEntry> tries_;
  std::vector<WithEntry> withs_;
};


}  // namespace vorn::engine
