// The evaluator's view of the names a script reads without declaring them:
// the constant table, the system variables and the frame's own names
// (TRY_ERRMSG, G_TIME_*, ...), in that order.
#pragma once
#include "values/expression_seams.h"
#include "values/frame.h"
#include "values/run_state.h"

namespace vorn {

class PredefinedNames : public ConstantSeam {
 public:
  PredefinedNames(const Frame& frame, const RunState& runState)
      : frame_(frame), runState_(runState) {}
  bool read(const NameReference& site, EvalContext& context, Value& out) override;

 private:
  const Frame& frame_;
  const RunState& runState_;
};

}  // namespace vorn
