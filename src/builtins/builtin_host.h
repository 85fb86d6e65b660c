// What a built-in call needs from the engine around it: the evaluator, the
// script error reporter and the run's state. The engine implements it over
// the calling frame; tests implement it with a small stand-in.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "builtins/run_services.h"
#include "platform/text.h"
#include "values/value.h"

namespace vorn {
class GlobalStore;
}

namespace vorn::builtins {

class InputClock;

class BuiltinHost {
 public:
  virtual ~BuiltinHost() = default;
  // Evaluates an expression text in the calling frame. False when the
  // evaluation failed; the evaluator has reported why.
  [[nodiscard]] virtual bool evaluate(TextView text, Value& out) = 0;
  // Reports a script error in the calling frame (TRY may catch it).
  virtual void report(TextView message) = 0;
  // Reports a script error that TRY does not catch: the run ends.
  virtual void reportUncatchable(TextView message) { report(message); }
  // A warning about a recoverable failure (FCLOSE could not write): the
  // engine may ask the user whether to abort. Without a user to ask it is
  // reported like an error and the run ends.
  virtual void warn(TextView message) { report(message); }
  // POFF ends the script as EXITEXIT does: the calling frame's pending
  // FINALLY parts under OPTION OPTFINALLY, then the script exit flag. The
  // body sets the frame's abort flag itself.
  virtual void exitScript() {}
  // The engine is stopping or the calling frame is aborting: no more work.
  virtual bool stopping() const = 0;
  // The run's stop request (STOP button, stop hot key) and pause, which a
  // waiting built-in honours even while a FINALLY part holds `stopping` off.
  virtual bool stopRequested() const { return false; }
  virtual bool paused() const { return false; }
  // Raises the run's stop level to at least 1, so every pass of the run ends.
  virtual void requestStop() {}
  // The services of the program around the run (windows, threads, power).
  virtual const RunServices& services() const {
    static const RunServices none;
    return none;
  }
  // The calling script thread's COM error flag (COM_ERR_FLG), and whether
  // COM_ERR_IGN is in force there.
  virtual void noteComError() {}
  virtual bool comErrorsIgnored() const { return false; }
  // OPTION SPECIALCHAR: the plain <#CR>, <#TAB>, <#DBL> forms are kept.
  virtual bool keepPlainSpecialChars() const = 0;
  // OPTION SAMESTR: texts compare case-sensitively.
  virtual bool sameStr() const { return false; }
  // The run's global variables and hash tables.
  virtual GlobalStore& globals() = 0;
  // The input-time clock on the main script thread; null on script threads.
  virtual InputClock* inputClock() { return nullptr; }
  // A statement EVAL hands to the run, as the statement itself runs it:
  // CALL (`text`: the include's name with its argument list) or THREAD
  // (`text`: the call after the word). Unavailable where no run stands
  // around the call; Failed when it failed (reported).
  enum class EngineStatement : uint8_t { Call, Thread };
  enum class StatementOutcome : uint8_t { Done, Failed, Unavailable };
  virtual StatementOutcome runStatement(EngineStatement, TextView) { return StatementOutcome::Unavailable; }
  // The user function a call from the calling statement would reach by
  // `name` (upper case; its module's before the global one): its place in
  // the run's function table, -1 when there is none.
  virtual int32_t findUserFunction(TextView name) const { return -1; }
  // Runs a user function found above as a hot-key handler (HOTKEY_VK and
  // HOTKEY_MOD set), later, from the main thread's message dispatch. It
  // runs only while the run that found it is live: afterwards, or on
  // another thread, the call does nothing and gives false.
  using HotKeyHandlerCall = std::function<bool(int32_t function, int32_t virtualKey, int32_t modifiers)>;
  virtual HotKeyHandlerCall hotKeyHandlerCall() const { return {}; }
  // Runs a user function found above as an OLEEVENT handler (EVENT_ID, and
  // EVENT_PRM from `parameters`, which get back what the handler left
  // there), from the main thread's message dispatch, under the same terms
  // as a hot-key handler.
  using EventHandlerCall =
      std::function<bool(int32_t function, const Value& eventId, std::vector<Value>& parameters)>;
  virtual EventHandlerCall eventHandlerCall() const { return {}; }
  // The compiled text of the statement after the calling one, empty where
  // there is none or no program around the call.
  virtual Text followingStatement() const { return Text(); }
};

}  // namespace vorn::builtins
