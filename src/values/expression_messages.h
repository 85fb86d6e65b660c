// The evaluator's own messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn {

enum class ExpressionMessage : uint8_t {
  EvaluationFailed,   // any failed step of a run-time evaluation
  CheckFailed,        // the same, found by the static check
  ComError,           // + the COM layer's error text
  NestedTooDeeply,    // parentheses, calls or indices nested past the limit
  CallsUnavailable,   // + call text; until the engine's call dispatch is attached
  MembersUnavailable, // + reference; until the COM layer is attached
};

Text expressionMessage(ExpressionMessage id, TextView detail = {});
Text expressionMessage(ExpressionMessage id, bool japanese, TextView detail);

}  // namespace vorn
