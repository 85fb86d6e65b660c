// Calls the run makes by itself rather than from a script expression: module
// constructors before the main body, and event and hot-key handlers.
#include <algorithm>
#include "engine/frame_runner.h"
#include "engine/parameter_binding.h"
#include "engine/run_call_host.h"
#include "platform/main_thread.h"
#include "values/declare.h"

namespace vorn::engine {

namespace {

// Set and restored only by LiveMainRun; read by the *InMainRun entry points that builtins reach.
RunShared* liveMainRun = nullptr;  // main thread only

// The module a function's code runs in: its name's qualifier when that is a
// module.
Text moduleOf(const RunShared& shared, int32_t function) {
  // For "M.F" the result is "M" only when M is in the module table; otherwise, and for a name
  // without a period, the function runs outside any module.
  const Text& name = shared.run.functions->nameAt(function);
  size_t period = name.find(u'.');
  if (period == Text::npos || !shared.run.modules) return Text();
  Text qualifier = name.substr(0, period);
  return shared.run.modules->find(qualifier) >= 0 ? qualifier : Text();
}

// A handler frame: the body runs with the locals `prepare` declares; `finish`
// reads them back before the frame goes.
template <typename Prepare, typename Finish>
bool runHandler(RunShared& shared, int32_t function, Prepare&& prepare, Finish&& finish) {
  // The function must be a valid table position, and the run must not be aborting or stopping. If
  // prepare refuses, the body never runs. depth counts the nesting around the body, and finish
  // always runs after it. The result is true only if the body left the run neither aborted nor
  // stopping.
  if (!shared.run.functions || function < 0 || function >= shared.run.functions->size() ||
      shared.abort || shared.stopping())
    return false;
  auto callee = std::make_unique<FrameRunner>(shared, shared.run.functions->record(function).statement);
  callee->frame().moduleName = moduleOf(shared, function);
  if (!prepare(callee->frame())) return false;
  ++shared.depth;
  callee->run();
  --shared.depth;
  finish(callee->frame());
  return !shared.abort && !shared.stopping();
}

}  // namespace

// A module's constructor is the function named "M.M". Modules run in ascending numberAt order, and
// the stable sort keeps table order for equal numbers. For example, numbers 2 and 1 run the second
// module first. The first failing constructor stops the rest and returns false. With no modules or
// no function table, the result is true.
bool runModuleConstructors(RunShared& shared, Frame& mainFrame, EvalContext& mainContext) {
  const compiler::ModuleTable* modules = shared.run.modules;
  if (!modules || !shared.run.functions) return true;
  std::vector<int32_t> order(static_cast<size_t>(modules->size()));
  for (int32_t i = 0; i < modules->size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return modules->numberAt(a) < modules->numberAt(b); });
  for (int32_t module : order) {
    const Text& name = modules->nameAt(module);
    // The module name is passed along, so the constructor's code runs inside its own module.
    FoundFunction constructor{shared.run.functions->find(name + u"." + name), name};
    if (!constructor.found()) continue;
    Value ignored;
    if (!callUser(shared, constructor, mainFrame, mainContext, {}, false, ignored)) return false;
  }
  return true;
}

// The handler sees EVENT_ID and an EVENT_PRM array built from the parameters in order. A failed
// append cancels the call before the body runs.
bool callEventHandler(RunShared& shared, int32_t function, const Value& eventId, std::vector<Value>& parameters) {
  const Symbol array = intern(u"EVENT_PRM");
  return runHandler(
      shared, function,
      [&](Frame& frame) {
        frame.variable(frame.addVariable(intern(u"EVENT_ID"))).value = eventId;
        resetResultArray(frame, array);
        for (const Value& v : parameters)
          if (appendResultArray(frame, array, v) < 0) return false;
        return true;
      },
      [&](Frame& frame) {
        // By-reference event parameters get what the handler left there.
        int32_t slot = frame.findSlot(array);
        if (slot < 0 || !frame.variable(slot).isArray) return;
        const ArrayData& data = frame.variable(slot).array();
        // Only as many elements as both the parameter list and the array hold are copied back; any
        // others keep their values.
        for (size_t i = 0; i < parameters.size() && i < data.size(); ++i) parameters[i] = data.at(i);
      });
}

bool callHotKeyHandler(RunShared& shared, int32_t function, int32_t virtualKey, int32_t modifiers) {
  return runHandler(
      shared, function,
      [&](Frame& frame) {
        frame.variable(frame.addVariable(intern(u"HOTKEY_VK"))).value = Value::integer(virtualKey);
        frame.variable(frame.addVariable(intern(u"HOTKEY_MOD"))).value = Value::integer(modifiers);
        return true;
      },
      [](Frame&) {});
}

// The guards nest: each one restores the run that was live before it, so an inner run's end leaves
// the outer one reachable.
LiveMainRun::LiveMainRun(RunShared& shared) : previous_(liveMainRun) { liveMainRun = &shared; }
LiveMainRun::~LiveMainRun() { liveMainRun = previous_; }

// Off the main thread, or with no main run live, nothing is called and the result is false.
bool callHotKeyHandlerInMainRun(int32_t function, int32_t virtualKey, int32_t modifiers) {
  if (!liveMainRun || !platform::isMainThread()) return false;
  return callHotKeyHandler(*liveMainRun, function, virtualKey, modifiers);
}

bool callEventHandlerInMainRun(int32_t function, const Value& eventId, std::vector<Value>& parameters) {
  if (!liveMainRun || !platform::isMainThread()) return false;
  return callEventHandler(*liveMainRun, function, eventId, parameters);
}

int32_t RunCallHost::findUserFunction(TextView name) const {
  // The lookup is non-exact, so a name called from inside a module prefers that module's function.
  return run_ && run_->functions ? findFunction(*run_->functions, name, frame_, false).position : -1;
}

Text RunCallHost::followingStatement() const {
  if (!run_) return Text();
  // This is the program index of the statement after the current one, the frame's base plus its
  // current statement plus one. Past the end of the program, or with no run, the result is empty.
  const size_t next = static_cast<size_t>(frame_.statementBase + frame_.currentStatement) + 1;
  return next < run_->program.size() ? run_->program.statements[next] : Text();
}

// Builtins get plain function pointers, which find the run through liveMainRun instead of through
// this host.
builtins::BuiltinHost::HotKeyHandlerCall RunCallHost::hotKeyHandlerCall() const { return callHotKeyHandlerInMainRun; }

builtins::BuiltinHost::EventHandlerCall RunCallHost::eventHandlerCall() const { return callEventHandlerInMainRun; }

}  // namespace vorn::engine
