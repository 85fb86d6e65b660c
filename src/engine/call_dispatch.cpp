// Call dispatch: user functions, then built-ins.
#include <memory>
#include "builtins/builtin_table.h"
#include "builtins/dispatch.h"
#include "builtins/evaluator_host.h"
#include "engine/frame_runner.h"

namespace vorn::engine {

bool FrameCalls::call(const CallSite& site, EvalContext& context, Value& result) {
  if (shared_.run.functions) {
    int32_t function = shared_.run.functions->find(site.name);
    if (function >= 0) return callUser(shared_, function, site, context, result);
  }
  int32_t id = builtins::findBuiltinForCall(site.name);
  if (id < 0) return NoCalls().call(site, context, result);
  builtins::EvaluatorHost host(context, frame_, shared_.run.globals, shared_.abort);
  bool done = builtins::callBuiltin(static_cast<builtins::BuiltinId>(id), std::span<const Text>(site.argumentTexts),
                                    frame_, host, result);
  // SET8087CW changes the thread's word; MOD and the arithmetic faults of
  // this frame follow it from here on.
  context.options.controlWord = currentControlWord();
  return done;
}

// Value parameters: arguments evaluated in the caller, defaults in the callee.
bool callUser(RunShared& shared, int32_t function, const CallSite& site, EvalContext& context, Value& result) {
  const compiler::FunctionRecord& record = shared.run.functions->record(function);
  const bool japanese = shared.run.language == Language::Japanese;
  if (shared.depth >= kMaxCallDepth) {
    context.reporter.report(japanese ? Text(u"Error: 最大呼び出し深さを超えました")
                                     : Text(u"Error: It exceeded maximum call depth"));
    return false;
  }
  size_t given = site.argumentTexts.size();
  size_t required = 0;
  while (required < record.parameters.size() && !record.parameters[required].hasDefault) ++required;
  if (given < required || given > record.parameters.size()) {
    context.reporter.report((japanese ? Text(u"関数: ") : Text(u"The number of the argument isn't suitable: ")) +
                            site.name + (japanese ? Text(u" 引数の数が合いません") : Text()));
    return false;
  }
  std::vector<Value> arguments(given);
  for (size_t i = 0; i < given; ++i)
    if (!evaluateText(site.argumentTexts[i], context, false, arguments[i])) return false;
  auto callee = std::make_unique<FrameRunner>(shared, record.statement);
  for (size_t i = 0; i < record.parameters.size(); ++i) {
    const compiler::Parameter& parameter = record.parameters[i];
    Value v;
    bool ok = i < given ? (v = arguments[i], true)
                        : evaluateText(parameter.defaultText, callee->context(), false, v);
    if (!ok || !callee->setLocal(parameter.name, v)) {
      context.reporter.report(callee->firstReport());
      return false;
    }
  }
  ++shared.depth;
  callee->run();
  --shared.depth;
  context.options.controlWord = currentControlWord();
  if (shared.stopAll) return false;
  result = Value();
  if (record.kind == compiler::FunctionKind::Function) {
    int32_t slot = callee->frame().findVariable(u"RESULT");
    if (slot >= 0) result = callee->frame().variable(slot).value;
  }
  return true;
}

}  // namespace vorn::engine
