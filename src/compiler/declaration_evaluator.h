// The seam through which the declaration pass evaluates CONST and PUBLIC
// initialisers and the bounds and options of module-level DIM and HASHTBL.
// The engine implements it over the expression evaluator, in the global
// frame (whose module name the pass keeps), with a call seam that refuses
// user functions, DLL functions and THREAD: no function table is complete
// while the compile runs.
#pragma once
#include "compiler/compile_messages.h"
#include "values/value.h"

namespace vorn::compiler {

class DeclarationEvaluator {
 public:
  virtual ~DeclarationEvaluator() = default;
  // False with the message in `error` when the evaluation failed.
  [[nodiscard]] virtual bool evaluate(TextView expression, Value& out, Text& error) = 0;
};

// The message of a call the compile cannot make (`name` as written).
inline Text compileTimeCallMessage(TextView name, Language language) {
  return message(MessageId::EvaluationInDeclaration, language, name);
}

}  // namespace vorn::compiler
