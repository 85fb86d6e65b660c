// Call dispatch: user functions (found with the caller's module context),
// then built-ins, DLL functions and COM members.
#include "engine/com_members.h"
#include <algorithm>
#include <exception>
#include "builtins/builtin_table.h"
#include "builtins/dispatch.h"
#include "builtins/evaluator_host.h"
#include "engine/call_messages.h"
#include "engine/dll_calls.h"
#include "engine/frame_runner.h"
#include "engine/parameter_binding.h"
#include "engine/run_call_host.h"
#include "platform/stack_bounds.h"
#include "source/script_scanner.h"
#include "values/declare.h"
#include "values/memory_errors.h"

namespace vorn::engine {

namespace {

// Keeps the argument stack at its size on entry, whatever way the call ends.
class ArgumentStackMark {
 public:
  explicit ArgumentStackMark(std::vector<Value>& stack) : stack_(stack), size_(stack.size()) {}
  ~ArgumentStackMark() { stack_.resize(size_); }
  size_t base() const { return size_; }

 private:
  std::vector<Value>& stack_;
  size_t size_;
};

// A runner for one call, taken from the run's finished ones when there is
// one; its values are dropped when the call ends, as with a new frame.
// `layout`: the locals the call adds first; a finished runner that holds
// exactly these keeps their slots (kept()), and the call only fills them.
class PooledRunner {
 public:
  PooledRunner(RunShared& shared, size_t header, std::span<const Symbol> layout = {}) : shared_(shared) {
    auto& spares = shared_.spareRunners;
    if (spares.empty()) {
      runner_ = std::make_unique<FrameRunner>(shared_, header);
    } else {
      runner_ = std::move(spares.back());
      spares.pop_back();
      kept_ = runner_->restart(header, layout) && runner_->frame().variableCount() > 0;
    }
  }
  ~PooledRunner() {
    runner_->frame().emptyValues();
    shared_.spareRunners.push_back(std::move(runner_));
  }
  PooledRunner(const PooledRunner&) = delete;
  PooledRunner& operator=(const PooledRunner&) = delete;
  FrameRunner& runner() { return *runner_; }
  bool kept() const { return kept_; }

 private:
  RunShared& shared_;
  std::unique_ptr<FrameRunner> runner_;
  bool kept_ = false;
};

// What escaped a call: "KansuCall:" and its text, or the memory failure's
// own message.
void reportEscaped(EvalContext& context, Language language, const std::exception& e) {
  context.reporter.report(isMemoryFailure(e) ? escapedErrorText(e)
                                             : callMessage(CallMessage::Exception, language, fromUtf8(e.what())));
  restoreMemoryReserve();
}

}  // namespace

namespace {

[[gnu::noinline]] FunctionPlan& makePlan(RunShared& shared, int32_t position) {
  auto& plans = shared.calls.plans;
  if (plans.size() <= static_cast<size_t>(position)) plans.resize(shared.run.functions->size());
  FunctionPlan& plan = plans[position];
  if (!plan.ready) {
    plan.plain = true;
    if (shared.run.functions->record(position).kind == compiler::FunctionKind::Function)
      plan.layout.push_back(resultSymbol());
    for (const compiler::Parameter& parameter : shared.run.functions->record(position).parameters) {
      Symbol name = intern(parameter.name);
      if (parameter.byReference || parameter.isArray) plan.byReference = true;
      if (parameter.byReference || parameter.isArray || parameter.hasDefault || name == resultSymbol() ||
          std::find(plan.parameters.begin(), plan.parameters.end(), name) != plan.parameters.end())
        plan.plain = false;
      plan.parameters.push_back(name);
    }
    if (plan.plain) plan.layout.insert(plan.layout.end(), plan.parameters.begin(), plan.parameters.end());
    else plan.layout.clear();
    plan.ready = true;
  }
  return plan;
}

}  // namespace

FunctionPlan& planFor(RunShared& shared, int32_t position) {
  auto& plans = shared.calls.plans;
  if (static_cast<size_t>(position) < plans.size() && plans[position].ready) return plans[position];
  return makePlan(shared, position);
}

bool FrameCalls::isModuleName(TextView name) const {
  return shared_.run.modules && shared_.run.modules->find(name) >= 0;
}

bool FrameCalls::call(const CallSite& site, EvalContext& context, Value& result) {
  const Language language = shared_.run.language;
  try {
    // After an error nothing more is called.
    if (frame_.abortFlag || shared_.abort.load(std::memory_order_relaxed) || shared_.stopping()) return true;
    FoundFunction found;
    if (shared_.run.functions) {
      // Outside modules a plain name always resolves the same way: the site
      // keeps the position found.
      // Only an undotted name is ever stored, so a stored slot needs no scan.
      const bool outsideModules = frame_.moduleName.empty();
      int32_t cached = outsideModules ? site.cache.slot.load(std::memory_order_relaxed) : -1;
      if (cached >= 0 && cached < shared_.functionCount) {
        found.position = cached;
      } else {
        bool cacheable = outsideModules && site.name.find(u'.') == Text::npos;
        found = findFunction(*shared_.run.functions, site.name, frame_, false);
        if (cacheable && found.found()) site.cache.slot.store(found.position, std::memory_order_relaxed);
      }
    }
    if (found.found())
      return callUser(shared_, found, frame_, context, {site.argumentTexts, site.arguments}, false, result);
    return callOther(site, context, result);
  } catch (const std::exception& e) {
    reportEscaped(context, language, e);
    return false;
  }
}

// Built-ins, DLL functions and COM members: apart from call() so that user
// calls do not pay for their frame.
bool FrameCalls::callOther(const CallSite& site, EvalContext& context, Value& result) {
  const Language language = shared_.run.language;
  try {
    int32_t id = builtins::findBuiltinForCall(site.name);
    if (id >= 0) {
      RunCallHost host(context, frame_, shared_.run.globals, shared_.abort, shared_.control, shared_.services,
                       shared_.threadState);
      host.setRun(shared_.run);
      // EVAL("CALL ...") and EVAL("THREAD ...")
      host.setStatementRunner([&](builtins::BuiltinHost::EngineStatement kind, TextView text) {
        if (kind == builtins::BuiltinHost::EngineStatement::Thread)
          return startThreadStatement(shared_, frame_, context, text);
        return callInclude(text, context);
      });
      bool done = builtins::callBuiltin(static_cast<builtins::BuiltinId>(id),
                                        std::span<const Text>(site.argumentTexts), frame_, host, result);
      // SET8087CW changes the thread's word; MOD and the arithmetic faults of
      // this frame follow it from here on.
      context.options.controlWord = currentControlWord();
      return done;
    }
    bool dotted = findAtTopLevel(site.name, u'.') != TextView::npos;
    if (dotted && !isModuleMember(shared_.run.modules, site.name, frame_)) {
      // A COM method.
      EngineMemberHost host(context, frame_, shared_.run.globals);
      Text error;
      builtins::com::MemberOutcome outcome =
          builtins::com::callMember(site.name, site.argumentText, true, host, result, error);
      if (outcome != builtins::com::MemberOutcome::Done) result = Value::integer(-999999);
      return memberDone(outcome, error, context);
    }
    GlobalStore& globals = shared_.run.globals;
    int32_t dll = -1;
    {
      std::lock_guard guard(globals.dllLock());
      dll = resolveGlobalName(site.name, frame_, [&](TextView n) { return globals.dllFunctionNames().find(n); });
    }
    if (dll >= 0) return callDeclaredDll(shared_, frame_, site, context, dll, result);
    context.reporter.report(callMessage(CallMessage::UnknownFunction, language));
    return false;
  } catch (const std::exception& e) {
    reportEscaped(context, language, e);
    return false;
  }
}

bool FrameCalls::callInclude(TextView text, EvalContext& context) {
  const Language language = shared_.run.language;
  try {
    const CallText call = splitCallText(text);
    const TextView name = call.name;
    std::vector<Text> arguments = splitArguments(call.arguments);
    FoundFunction found;
    if (shared_.run.functions) found = findFunction(*shared_.run.functions, name, frame_, true);
    if (!found.found()) {
      context.reporter.report(callMessage(CallMessage::UnknownFunction, language));
      return false;
    }
    Value ignored;
    return callUser(shared_, found, frame_, context, {arguments, {}}, true, ignored);
  } catch (const std::exception& e) {
    reportEscaped(context, language, e);
    return false;
  }
}

namespace {

// A call whose parameters are all plain values (FunctionPlan::plain) with
// parsed arguments: each argument is evaluated in the caller straight into
// the callee's new local, in order, as the binder would bind it. Nothing of
// the callee frame is visible to the arguments' evaluation, so taking it
// first changes no result.
bool callPlain(RunShared& shared, const FoundFunction& function, EvalContext& caller, const CallArguments& arguments,
               Value& result) {
  const compiler::FunctionRecord& record = shared.run.functions->record(function.position);
  const FunctionPlan& plan = shared.calls.plans[function.position];
  const size_t given = arguments.texts.size();
  PooledRunner pooled(shared, record.statement, plan.layout);
  FrameRunner& callee = pooled.runner();
  Frame& frame = callee.frame();
  const bool kept = pooled.kept();
  const bool isFunction = record.kind == compiler::FunctionKind::Function;
  int32_t resultSlot = -1;
  if (isFunction) resultSlot = kept ? 0 : frame.addVariable(resultSymbol());
  // A simple argument (numbers, names, operators) calls nothing: it can
  // neither stop the run nor change the control word.
  bool calledOut = false;
  for (size_t i = 0; i < plan.parameters.size(); ++i) {
    int32_t slot = kept ? static_cast<int32_t>(i) + (isFunction ? 1 : 0) : frame.addVariable(plan.parameters[i]);
    if (i >= given) continue;  // Empty, as the binder leaves it
    const Expression* parsed = arguments.parsed[i].get();
    bool ok = parsed ? evaluate(*parsed, caller, false, frame.variable(slot).value)
                     : evaluateText(arguments.texts[i], caller, false, frame.variable(slot).value);
    if (!ok) return false;
    if (!parsed || !parsed->simple) {
      calledOut = true;
      if (shared.abort || shared.stopping()) return false;
    }
  }
  if (!function.module.empty()) frame.moduleName = function.module;  // a restarted frame has none
  // SET8087CW in an argument changed the word the callee starts with.
  if (calledOut) callee.context().options.controlWord = currentControlWord();

  ++shared.depth;
  callee.run();
  --shared.depth;
  caller.options.controlWord = currentControlWord();
  if (resultSlot >= 0) result = std::move(frame.variable(resultSlot).value);
  else result = Value();
  callee.passErrorToCaller();
  return true;
}

}  // namespace

namespace {
bool callBound(RunShared& shared, const FoundFunction& function, Frame& callerFrame, EvalContext& caller,
               const CallArguments& arguments, bool paramStr, Value& result);
}  // namespace

bool callUser(RunShared& shared, const FoundFunction& function, Frame& callerFrame, EvalContext& caller,
              const CallArguments& arguments, bool paramStr, Value& result) {
  const compiler::FunctionRecord& record = shared.run.functions->record(function.position);
  // Recursion ends in a script error while the native stack still has room.
  if (shared.depth >= kMaxCallDepth || platform::stackRemaining() < kCallStackReserve) {
    caller.reporter.report(callMessage(CallMessage::CallDepth, shared.run.language));
    return false;
  }
  const FunctionPlan& plan = planFor(shared, function.position);
  const size_t given = arguments.texts.size();
  if (!paramStr && given > record.parameters.size()) {
    caller.reporter.report(callMessage(CallMessage::ArgumentCount, shared.run.language,
                                       shared.run.functions->nameAt(function.position)));
    return false;
  }

  if (!paramStr && plan.plain && arguments.parsed.size() >= given)
    return callPlain(shared, function, caller, arguments, result);
  return callBound(shared, function, callerFrame, caller, arguments, paramStr, result);
}

namespace {

// The general call: arguments on the run's stack, then bound by the
// parameter binder (or to PARAM_STR), with the VAR write-back after the body.
// Apart from callUser so that the plain path does not pay for its frame.
[[gnu::noinline]] bool callBound(RunShared& shared, const FoundFunction& function, Frame& callerFrame,
                                 EvalContext& caller, const CallArguments& arguments, bool paramStr, Value& result) {
  const compiler::FunctionRecord& record = shared.run.functions->record(function.position);
  const Language language = shared.run.language;
  const FunctionPlan& plan = shared.calls.plans[function.position];
  const size_t given = arguments.texts.size();
  // Arguments, evaluated in the caller. Array parameters take the text.
  std::vector<Value>& stack = shared.calls.arguments;
  ArgumentStackMark mark(stack);
  for (size_t i = 0; i < given; ++i) {
    const Text& text = arguments.texts[i];
    if (paramStr && text.find(u"<#") != Text::npos) {
      stack.push_back(Value::text(text));
    } else if (!paramStr && record.parameters[i].isArray) {
      stack.emplace_back();
    } else {
      Value v;
      bool ok = i < arguments.parsed.size() && arguments.parsed[i]
                    ? evaluate(*arguments.parsed[i], caller, false, v)
                    : evaluateText(text, caller, false, v);
      if (!ok) return false;
      stack.push_back(std::move(v));
    }
    if (shared.abort || shared.stopping()) return false;
  }

  PooledRunner pooled(shared, record.statement);
  FrameRunner* callee = &pooled.runner();
  Frame& frame = callee->frame();
  frame.moduleName = function.module;
  int32_t resultSlot = -1;
  if (record.kind == compiler::FunctionKind::Function) resultSlot = frame.addVariable(resultSymbol());

  ArgumentValues values{stack, mark.base(), given};
  std::vector<Binding> bindings;
  if (paramStr) {
    Symbol name = intern(u"PARAM_STR");
    resetResultArray(frame, name);
    for (size_t i = 0; i < given; ++i)
      if (appendResultArray(frame, name, values[i]) < 0) {
        caller.reporter.report(callMessage(CallMessage::Exception, language, u"PARAM_STR"));
        return false;
      }
  } else {
    ParameterBinder binder{shared, record, plan, callerFrame, caller, *callee};
    if (!binder.bind(arguments, values, bindings)) return false;
  }

  ++shared.depth;
  callee->run();
  --shared.depth;
  caller.options.controlWord = currentControlWord();
  result = Value();
  if (resultSlot >= 0) {
    // The frame is dropped after the call: RESULT moves out unless a VAR
    // write-back still reads the frame.
    Value& value = frame.variable(resultSlot).value;
    if (bindings.empty()) result = std::move(value);
    else result = value;
  }
  if (!bindings.empty()) {
    ParameterBinder binder{shared, record, plan, callerFrame, caller, *callee};
    if (!binder.writeBack(arguments, bindings)) return false;
  }
  // After the write-back: an error the callee did not handle is raised again
  // in the caller when the caller has EXCEPT handlers.
  callee->passErrorToCaller();
  return true;
}

}  // namespace

}  // namespace vorn::engine
