// The compile-time declarations of the store: CONST, PUBLIC (and DIM at
// module level) and global HASHTBL statements. Each splits its operand,
// evaluates what it needs and declares through the store's operations; the
// answer is the error message, empty on success.
#pragma once
#include "compiler/compile_messages.h"
#include "compiler/declaration_evaluator.h"
#include "values/declarations.h"

namespace vorn::compiler {

struct GlobalDeclarationContext {
  GlobalStore& globals;
  DeclarationEvaluator& evaluator;
  const PredefinedCheck& predefined;
  TextView module;     // the open MODULE or CLASS; names are qualified with it
  bool optPublic;      // OPTION OPTPUBLIC
  Language language;
};

// CONST NAME = expression.
Text declareConstant(const GlobalDeclarationContext& context, TextView operand);

// PUBLIC items, or DIM items at module level (`isDim`: module-private).
Text declareGlobals(const GlobalDeclarationContext& context, TextView operand, bool isDim);

// HASHTBL items in the global frame (PUBLIC HASHTBL, or HASHTBL at module
// level, which is module-private).
Text declareGlobalHashTables(const GlobalDeclarationContext& context, TextView operand, bool modulePrivate);

}  // namespace vorn::compiler
