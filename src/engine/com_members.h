// The engine's side of COM member expressions: what the COM layer asks of
// the run (evaluation, VAR write-back, WITH, modules), and the reporting of
// a failed member (the thread's COM error flag, then "COM_Error:" unless
// COM_ERR_IGN is in force).
#pragma once
#include "builtins/com/member_calls.h"
#include "values/evaluator.h"
#include "values/frame.h"
#include "values/globals.h"

namespace vorn::engine {

class EngineMemberHost final : public builtins::com::MemberHost {
 public:
  EngineMemberHost(EvalContext& context, Frame& frame, GlobalStore& globals)
      : context_(context), frame_(frame), globals_(globals) {}
  bool evaluate(TextView text, Value& out) override;
  bool assign(TextView target, const Value& value) override;
  const Value& withTarget() const override { return frame_.withTarget; }
  TextView moduleName() const override { return frame_.moduleName; }
  bool isModuleName(TextView name) const override { return context_.calls.isModuleName(name); }
  bool mainThread() const override { return frame_.threadSlot == 0; }

 private:
  EvalContext& context_;
  Frame& frame_;
  GlobalStore& globals_;
};

// Whether the script goes on after a member expression: true when it was
// done, or failed under COM_ERR_IGN (noted; the caller's result is then
// ERR_VALUE); false when it failed and was reported.
bool memberDone(builtins::com::MemberOutcome outcome, const Text& error, EvalContext& context);

}  // namespace vorn::engine
