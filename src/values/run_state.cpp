// The run state of a program with no script loaded.
#include "values/run_state.h"

namespace vorn {

namespace {

class NoScriptRunState final : public RunState {
 public:
  Text mainWindowCaption() const override { return u"VORN"; }
  bool comErrorFlag(int32_t) const override { return false; }
};

}  // namespace

const RunState& defaultRunState() {
  static const NoScriptRunState state;
  return state;
}

}  // namespace vorn
