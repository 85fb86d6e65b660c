// OPTION statements: the operand is split into items at commas outside
// quotes and each item applied to the run's options, the run-scoped settings
// or the windows.
#pragma once
#include "compiler/run_options.h"

namespace vorn::compiler {

struct OptionTargets {
  RunOptions& options;
  RunScopedSettings& settings;
  OptionEffects& effects;
};

// False at the first unknown item or value that fails; the items before it
// have taken effect.
[[nodiscard]] bool applyOptionStatement(TextView operand, OptionTargets targets);

}  // namespace vorn::compiler
