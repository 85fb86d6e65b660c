// What the evaluator needs from the rest of the engine, as small interfaces:
// the frame it runs in, variables, constants, calls, COM members, the error
// reporter and the static check. The engine implements them; defaults here
// stand in until the layer behind one is attached (calls and COM members
// then report that they are not available).
//
// Every seam reports its own failures through the reporter, as the language
// does: the evaluator adds its own message only where its own step failed.
#pragma once
#include <cstdint>
#include <span>
#include "values/expression_sites.h"
#include "values/float_control.h"
#include "values/value.h"

namespace vorn {

struct EvalContext;
class ExpressionCache;
class Frame;

// The frame record, as far as the evaluator reads it.
class EvalFrame {
 public:
  virtual ~EvalFrame() = default;
  // The store's frame record behind this view, when there is one: the
  // evaluator then reads the statement position and the flags directly
  // instead of through the calls below (which must agree with it).
  Frame* record() const { return record_; }
  // The running statement; an error handled by TRY moves it, which makes an
  // evaluation in progress abandon its work silently.
  virtual int32_t statementPosition() const = 0;
  // A read in this frame failed (the frame's error flag).
  virtual void markReadFailed() = 0;
  // Set by byte-string built-ins; keeps "+" from adding two byte strings.
  virtual bool byteStringFlag() const = 0;
  virtual void setByteStringFlag(bool on) = 0;
  // The MODULE or CLASS whose code runs here; empty outside modules.
  virtual TextView moduleName() const = 0;
  // The innermost WITH target: a text naming the object, else Empty.
  virtual const Value& withTarget() const = 0;

 protected:
  Frame* record_ = nullptr;
};

enum class NameRead : uint8_t {
  Found,
  NotFound,  // no variable or table of that name: constants come next
  Failed,    // found, but the read failed; already reported, frame flag set
};

// Variables, array elements and hash-table entries, local then global.
class VariableSeam {
 public:
  virtual ~VariableSeam() = default;
  virtual NameRead read(const NameReference& site, std::span<const Value> indices, EvalContext& context,
                        Value& out) = 0;
  // The frame whose variables read() tries first, when it is the store's:
  // the evaluator reads a local scalar its site already knows from there,
  // exactly as read() would.
  Frame* localFrame() const { return localFrame_; }

 protected:
  Frame* localFrame_ = nullptr;
};

// TRUE, FALSE, NULL, EMPTY, NOTHING, the predefined constants, system
// variables (G_TIME_*, TRY_ERRMSG ...), CONST and TEXTBLOCK names: asked for
// a plain name no variable answered.
class ConstantSeam {
 public:
  virtual ~ConstantSeam() = default;
  virtual bool read(const NameReference& site, EvalContext& context, Value& out) = 0;
};

// User functions, built-ins, DLL functions and COM methods.
class CallSeam {
 public:
  virtual ~CallSeam() = default;
  // `result` starts as 0. False when the call failed; the dispatcher has
  // reported why.
  virtual bool call(const CallSite& site, EvalContext& context, Value& result) = 0;
  // Whether a dotted name belongs to a script module (M.X, THIS.X, .X
  // inside WITH M) rather than to a COM object.
  virtual bool isModuleName(TextView name) const = 0;
};

// Property reads on COM objects: obj.prop, obj.prop.sub, .prop inside WITH.
class MemberSeam {
 public:
  virtual ~MemberSeam() = default;
  // False with `error` set when the read raised.
  virtual bool read(TextView reference, EvalContext& context, Value& out, Text& error) = 0;
  // The script thread's COM error flag, and whether COM_ERR_IGN is in force.
  virtual void noteError() = 0;
  virtual bool errorsIgnored() const = 0;
};

// The script error reporter: offers the message to TRY or shows it.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void report(TextView message) = 0;
  // A recoverable situation: outside TRY the user may choose to go on.
  virtual void warn(TextView message) { report(message); }
  // A built-in ends the script as EXITEXIT does (POFF): the frame's pending
  // FINALLY parts run under OPTION OPTFINALLY, then the script exit flag
  // stops every frame. Nothing without a run around the evaluation.
  virtual void exitScript() {}
  // An error TRY must not catch: shown, and the run ends.
  virtual void reportUncatchable(TextView message) { report(message); }
};

// The static check before a run: names, members and calls are checked
// instead of read; each then stands for the byte 1.
class StaticCheckSeam {
 public:
  virtual ~StaticCheckSeam() = default;
  virtual void checkName(const NameReference& site, EvalContext& context) = 0;
  virtual void checkMember(TextView reference, EvalContext& context) = 0;
  virtual void checkCall(const CallSite& site, EvalContext& context) = 0;
};

// OPTION settings and the control word the evaluation runs under.
struct EvalOptions {
  bool shortCircuit = false;  // OPTION SHORTCIRCUIT
  bool roundValue = false;    // OPTION ROUNDVALUE: no 15-digit normalisation
  bool sameStr = false;       // OPTION SAMESTR: texts compare case-sensitively
  bool specialChar = false;   // OPTION SPECIALCHAR: keep <#CR> and friends
  uint16_t controlWord = kDefaultControlWord;
};

struct EvalContext {
  EvalFrame& frame;
  VariableSeam& variables;
  ConstantSeam& constants;
  CallSeam& calls;
  MemberSeam& members;
  ErrorReporter& reporter;
  EvalOptions options;
  StaticCheckSeam* check = nullptr;  // set for the static check only
  ExpressionCache* cache = nullptr;   // the run's parsed texts, for evaluateText
};

// Stand-ins for layers not attached yet.
class NoCalls : public CallSeam {
 public:
  bool call(const CallSite& site, EvalContext& context, Value& result) override;
  bool isModuleName(TextView) const override { return false; }
};

class NoMembers : public MemberSeam {
 public:
  bool read(TextView reference, EvalContext& context, Value& out, Text& error) override;
  void noteError() override { errorFlag_ = true; }
  bool errorsIgnored() const override { return false; }
  bool errorFlag() const { return errorFlag_; }

 private:
  bool errorFlag_ = false;
};

}  // namespace vorn
