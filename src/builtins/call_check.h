// The static check of a built-in call before a run: the argument count
// against the row's minimum, each evaluated argument checked as an
// expression, and TOKEN's variable argument. Numeric positions are left to
// the run, where their error can be caught.
#pragma once
#include <span>
#include "builtins/builtin_table.h"
#include "values/status.h"

namespace vorn::builtins {

// What the check needs from the static checker around it.
class BuiltinCheckHost {
 public:
  virtual ~BuiltinCheckHost() = default;
  // Checks an expression in check mode; problems are reported there.
  virtual void checkExpression(TextView text) = 0;
  virtual bool isConstantOrTextBlock(TextView name) const = 0;
  // The reserved-word message for `name`, or empty.
  virtual Text reservedWordMessage(TextView name) const = 0;
};

// The first problem of the call, as a failure to report; ok otherwise.
// Arguments are split and trimmed as for a call.
Status checkBuiltinCall(BuiltinId id, std::span<const Text> arguments, BuiltinCheckHost& host);

}  // namespace vorn::builtins
