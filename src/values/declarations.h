// The store side of the declaration statements: reserved words, CONST,
// TEXTBLOCK, HASHTBL and the global variables of PUBLIC (and DIM at module
// level). The statement texts are split and their expressions evaluated by
// the caller; these checks and registrations take the results. Each returns
// an empty text on success, else the message.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include "values/globals.h"

namespace vorn {

// Tells whether a name is a predefined constant (the table of built-in
// constants and system variables lives with the constants).
using PredefinedCheck = std::function<bool(TextView name)>;

// The fixed reserved words: COM_ERR_FLG, G_IMG_X, operators, NULL, TRUE,
// RESULT, TRY_ERRMSG, the sixteen G_TIME_* names, ...
bool isFixedReservedWord(TextView name);
// "Is a reserved word: " + name, or empty.
Text checkReservedWord(TextView name, const PredefinedCheck& predefined);

// CONST NAME = value (value already evaluated in the global frame). A second
// definition is accepted when it has the same kind and compares equal.
Text defineConstant(GlobalStore& globals, TextView name, const Value& value, const PredefinedCheck& predefined);
// TEXTBLOCK NAME: registers NAME with an empty text for the compiler to fill.
Text defineTextBlock(GlobalStore& globals, TextView name, const PredefinedCheck& predefined);

// HASHTBL NAME = options in a frame: only HASH_CASECARE and HASH_SORT bits
// are allowed (else optionText + ": Specified is wrong"). An existing table
// is cleared and keeps its options. `position` receives the table's place.
Text declareHashTable(Frame& frame, TextView name, int64_t options, TextView optionText, int32_t& position);
// The same for a public table, recording whether it is module-private.
Text declareGlobalHashTable(GlobalStore& globals, TextView name, int64_t options, TextView optionText,
                            bool modulePrivate, int32_t& position);

struct GlobalDeclaration {
  TextView name;                      // NAME, qualified inside modules
  TextView item;                      // the whole item, for the bounds message
  std::span<const int64_t> bounds;    // evaluated upper bounds; empty: a scalar
  bool boundsFailed = false;          // a bound expression could not be evaluated
  bool inModule = false;              // declared inside a MODULE or CLASS
  bool isDim = false;                 // DIM rather than PUBLIC: module-private
  bool optPublic = false;             // OPTION OPTPUBLIC is in force
};
// One item of PUBLIC / module-level DIM, without its initial values. On
// success `slot` is the variable's slot in the global frame.
Text declareGlobalVariable(GlobalStore& globals, const GlobalDeclaration& declaration,
                           const PredefinedCheck& predefined, int32_t& slot);

// Equality used for re-defined constants: same kind, same content.
bool sameValue(const Value& a, const Value& b);

}  // namespace vorn
