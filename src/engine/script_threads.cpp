// THREAD: the start on the calling thread (arguments evaluated in the
// caller, parameters bound in the new frame, no write-back), the thread's
// body, and the end of the run that stops and waits for every thread.
#include "engine/script_threads.h"
#include "compiler/statement_text.h"
#include "builtins/families.h"
#include "engine/call_messages.h"
#include "engine/frame_runner.h"
#include "engine/parameter_binding.h"
#include "platform/clock.h"
#include "platform/main_thread.h"
#include "values/float_control.h"

namespace vorn::engine {

namespace {

// How long a starter waits for its thread to begin (as a poll of 10 ms
// 1000 times would).
constexpr unsigned kStartWaitMs = 10000;
constexpr unsigned kFinishStepMs = 5;

// A thread's PRINT lines and error dialogs, carried out on the main thread.
class ThreadSinks : public OutputSink, public RunErrorSink {
 public:
  ThreadSinks(OutputSink& output, RunErrorSink& errors) : output_(output), errors_(errors) {}
  // Queued without waiting: lines from one thread keep their order.
  void printLine(TextView line) override {
    platform::postToMainThread([&output = output_, text = Text(line)] { output.printLine(text); });
  }
  void scriptError(TextView message, TextView location) override {
    platform::runOnMainThread([&] { errors_.scriptError(message, location); });
  }
  bool askAbort(TextView message) override {
    bool abort = true;
    platform::runOnMainThread([&] { abort = errors_.askAbort(message); });
    return abort;
  }
  void showMessage(TextView message) override {
    platform::runOnMainThread([&] { errors_.showMessage(message); });
  }

 private:
  OutputSink& output_;
  RunErrorSink& errors_;
};

class ScriptThread : public SlotThread {
 public:
  ScriptThread(RunShared& starter, ScriptThreads& owner, size_t header)
      : owner_(owner),
        sinks_(owner.host().output, owner.host().errors),
        context_{starter.run.program, starter.run.globals, starter.run.runState, starter.run.language,
                 sinks_,              sinks_,              {},                    starter.run.functions,
                 starter.run.options, starter.run.modules, starter.run.scriptFolder, starter.services},
        shared_(std::make_unique<RunShared>(context_, &starter)),
        runner_(std::make_unique<FrameRunner>(*shared_, header)) {}

  RunShared& shared() { return *shared_; }
  FrameRunner& runner() { return *runner_; }

  // Before the thread starts: the slot's number in every per-thread field.
  void takeSlot(int32_t slot) {
    shared_->threadSlot = slot + 1;
    shared_->runState.ownSlot = slot + 1;
    shared_->threadState = &stateFlag();
    runner_->frame().threadSlot = slot + 1;
  }

 protected:
  void body() override {
    platform::ThreadComScope com;
    setCurrentControlWord(kDefaultControlWord);
    try {
      runner_->run();
    } catch (...) {
      // Execute turns every exception of a statement into a script error;
      // nothing is left to do here but end the thread.
    }
    if (shared_->outcome.failed) owner_.noteFailure();
    builtins::endFamilyThreads(shared_->threadSlot);
    // The frame and the thread's tables go before the thread counts as
    // finished, on this thread.
    runner_.reset();
    shared_.reset();
  }

 private:
  ScriptThreads& owner_;
  ThreadSinks sinks_;
  RunContext context_;
  std::unique_ptr<RunShared> shared_;
  std::unique_ptr<FrameRunner> runner_;
};

struct ThreadStart {
  int32_t slot = -1;
  Text error;             // to report after the slot was stored
  bool reported = false;  // the failure was reported already
};

ThreadStart startScriptThread(RunShared& shared, Frame& callerFrame, EvalContext& caller, TextView text) {
  const Language language = shared.run.language;
  ThreadStart out;
  // The call as written: the parsed call site, or the name up to "(" and
  // the arguments split at top-level commas.
  Text name;
  std::vector<Text> splitTexts;
  CallArguments arguments;
  const Expression& parsed = shared.cache.get(text);
  if (parsed.root && parsed.root->kind == NodeKind::Call && !parsed.root->malformed && !parsed.leftover &&
      !parsed.hasIndexSuffix) {
    const CallSite& site = static_cast<const CallNode&>(*parsed.root).site;
    name = site.name;
    arguments = {site.argumentTexts, site.arguments};
  } else {
    const CallText call = splitCallText(text);
    name = Text(call.name);
    splitTexts = splitArguments(call.arguments);
    arguments = {splitTexts, {}};
  }

  FoundFunction found;
  if (shared.run.functions) found = findFunction(*shared.run.functions, name, callerFrame, false);
  if (!found.found()) {
    out.error = callMessage(CallMessage::UnknownFunction, language);
    return out;
  }
  const compiler::FunctionRecord& record = shared.run.functions->record(found.position);
  const size_t given = arguments.texts.size();
  if (given > record.parameters.size()) {
    out.error = callMessage(CallMessage::ArgumentCount, language, shared.run.functions->nameAt(found.position));
    return out;
  }
  const FunctionPlan& plan = planFor(shared, found.position);

  // Arguments, evaluated in the caller; array parameters take the text.
  std::vector<Value> values;
  for (size_t i = 0; i < given; ++i) {
    if (record.parameters[i].isArray) {
      values.emplace_back();
    } else {
      Value v;
      bool ok = i < arguments.parsed.size() && arguments.parsed[i]
                    ? evaluate(*arguments.parsed[i], caller, false, v)
                    : evaluateText(arguments.texts[i], caller, false, v);
      if (!ok) {
        out.reported = true;
        return out;
      }
      values.push_back(std::move(v));
    }
    if (shared.abort || shared.stopping()) {
      out.reported = true;
      return out;
    }
  }

  auto thread = std::make_unique<ScriptThread>(shared, *shared.threads, record.statement);
  thread->runner().frame().moduleName = found.module;
  std::vector<Binding> bindings;  // the thread owns its copies: no write-back
  ParameterBinder binder{thread->shared(), record, plan, callerFrame, caller, thread->runner()};
  if (!binder.bind(arguments, ArgumentValues{values, 0, given}, bindings)) {
    out.reported = true;
    return out;
  }
  if (shared.abort || shared.stopping()) {
    out.reported = true;
    return out;
  }

  ThreadSlots& slots = shared.threads->slots();
  int32_t slot = slots.start(
      [&](int32_t chosen) -> std::unique_ptr<SlotThread> {
        thread->takeSlot(chosen);
        return std::move(thread);
      },
      kScriptThreadStackBytes);
  if (slot == ThreadSlots::kFull) {
    out.error = callMessage(CallMessage::ThreadLimit, language);
    return out;
  }
  if (slot == ThreadSlots::kNotStarted) {
    out.error = callMessage(CallMessage::ThreadNotStarted, language);
    return out;
  }
  slots.waitStarted(slot, kStartWaitMs);
  out.slot = slot;
  return out;
}

}  // namespace

void FrameRunner::startThread(TextView callText, AssignTarget* target) {
  if (!shared_.threads) {
    report(text(EngineMessage::NotAvailable, u"THREAD"));
    return;
  }
  ThreadStart started = startScriptThread(shared_, frame_, context_, trim(callText));
  if (started.reported) return;
  // The slot (or -1) is stored before a failure is reported.
  if (target && !assignTo(*target, Value::integer(started.slot))) return;
  if (!started.error.empty()) report(started.error);
}

bool startThreadStatement(RunShared& shared, Frame& frame, EvalContext& context, TextView callText) {
  if (!shared.threads) {
    context.reporter.report(engineMessage(EngineMessage::NotAvailable, shared.run.language, u"THREAD"));
    return false;
  }
  ThreadStart started = startScriptThread(shared, frame, context, trim(callText));
  if (started.reported) return false;
  if (!started.error.empty()) {
    context.reporter.report(started.error);
    return false;
  }
  return true;
}

ScriptThreads::~ScriptThreads() { finish(); }

void ScriptThreads::finish() {
  if (slots_.occupied() > 0) {
    RunControl& control = runControl();
    control.raiseStopLevel(1);
    slots_.requestStopAll();
    slots_.waitAll([] { platform::waitPumping(kFinishStepMs); });
    control.raiseStopLevel(-1);
  }
  // The last lines the threads queued.
  platform::serviceMainThread();
}

}  // namespace vorn::engine
