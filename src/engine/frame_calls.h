// The call seam of a frame: user functions (with module context), then
// built-ins, DLL functions and COM members; the include-mode call of CALL;
// and the calls the run makes itself (module constructors, event and hot-key
// handlers).
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>
#include "engine/function_lookup.h"
#include "values/expression_seams.h"
#include "values/expression_tree.h"

namespace vorn::engine {

struct RunShared;

// What a function's calls reuse: its parameter names interned once (filled
// at its first call), and one stack of argument values for the whole run.
struct FunctionPlan {
  bool ready = false;
  std::vector<Symbol> parameters;
  bool byReference = false;  // some parameter is VAR or an array/hash one
  // Every parameter by value, without a default, its name not RESULT nor
  // another parameter's: an argument goes straight into a new local.
  bool plain = false;
  // A plain call's locals as they are first added: RESULT for a FUNCTION,
  // then the parameters. A pooled frame holding exactly these keeps them.
  std::vector<Symbol> layout;
};

struct CallShared {
  std::vector<FunctionPlan> plans;  // by function-table position
  std::vector<Value> arguments;     // the argument stack of calls in progress
};

// The plan of the function at `position`, made at its first call.
FunctionPlan& planFor(RunShared& shared, int32_t position);

class FrameCalls : public CallSeam {
 public:
  FrameCalls(RunShared& shared, Frame& frame) : shared_(shared), frame_(frame) {}
  bool call(const CallSite& site, EvalContext& context, Value& result) override;
  bool isModuleName(TextView name) const override;
  // CALL: `text` is the procedure's name with its arguments, which become
  // the callee's PARAM_STR (an argument holding "<#" as written).
  bool callInclude(TextView text, EvalContext& context);

 private:
  [[gnu::noinline]] bool callOther(const CallSite& site, EvalContext& context, Value& result);
  RunShared& shared_;
  Frame& frame_;
};

// THREAD as EVAL runs it: `callText` is the call after the word; the slot
// is not delivered. False when the start failed (reported).
bool startThreadStatement(RunShared& shared, Frame& frame, EvalContext& context, TextView callText);

// The arguments of one call as written; `parsed` is parallel or empty (then
// the texts are parsed through the run's cache).
struct CallArguments {
  std::span<const Text> texts;
  std::span<const std::unique_ptr<Expression>> parsed;
};

// Calls a user function from `callerFrame`, whose evaluation context is
// `caller`. `paramStr`: the arguments go to PARAM_STR instead of the named
// parameters (CALL). The result is RESULT for a FUNCTION. False when the call
// failed (reported).
bool callUser(RunShared& shared, const FoundFunction& function, Frame& callerFrame, EvalContext& caller,
              const CallArguments& arguments, bool paramStr, Value& result);

// Each module's constructor (the procedure M.M) once, in module order, from
// the main frame before its body runs. False when one failed.
bool runModuleConstructors(RunShared& shared, Frame& mainFrame, EvalContext& mainContext);

// Handlers called by event sources: a frame of their own with the locals
// EVENT_ID and EVENT_PRM (copied back into `parameters` afterwards), or
// HOTKEY_VK and HOTKEY_MOD.
bool callEventHandler(RunShared& shared, int32_t function, const Value& eventId, std::vector<Value>& parameters);
bool callHotKeyHandler(RunShared& shared, int32_t function, int32_t virtualKey, int32_t modifiers);

// The main body's run while runMain runs it: hot-key and event handlers, called from
// the main thread's message dispatch, run in it and in no other.
class LiveMainRun {
 public:
  explicit LiveMainRun(RunShared& shared);
  ~LiveMainRun();
  LiveMainRun(const LiveMainRun&) = delete;
  LiveMainRun& operator=(const LiveMainRun&) = delete;

 private:
  RunShared* previous_;
};
// False, without a call, off the main thread or when no main run is live.
bool callHotKeyHandlerInMainRun(int32_t function, int32_t virtualKey, int32_t modifiers);
bool callEventHandlerInMainRun(int32_t function, const Value& eventId, std::vector<Value>& parameters);

// Native stack a call needs left before it starts; below this the call
// reports the depth error instead of running.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_ASAN_FRAMES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VORN_ASAN_FRAMES)
constexpr size_t kCallStackReserve = 1024 * 1024;  // instrumented frames are larger
#else
constexpr size_t kCallStackReserve = 256 * 1024;
#endif

}  // namespace vorn::engine
