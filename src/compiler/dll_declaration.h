// DEF_DLL declarations: the type names a declaration may use, the check of
// its parameter list, and its registration in the store's DLL table (at
// compile time, and again each time the statement runs).
#pragma once
#include <optional>

#include "compiler/compile_messages.h"
#include "values/globals.h"

namespace vorn::compiler {

// The type code of a type name (upper case, without VAR and []), or 0 for an
// unknown name. "{" and "}" are 20 and 21.
int dllTypeCode(TextView typeName);

// Types whose value is a pointer to one item or has no value: they cannot be
// passed as arrays.
bool dllTypeTakesArray(int code);

// The declaration text the table keeps: `[ ]` written as `[]`, trimmed.
Text dllDeclarationText(TextView qualifiedOperand);

// The declared name: the text up to the first of "( :;".
TextView dllFunctionName(TextView declaration);

// Registers a declaration (already qualified inside modules). A new name is
// added; a known one keeps its first declaration unless `replaceKnown`, as
// when the statement runs again. The DLL table has no lock of its own: a
// statement that registers while script threads may call DLL functions must
// be serialised with those calls by the caller.
void registerDllFunction(GlobalStore& globals, TextView qualifiedOperand, bool replaceKnown);
// The same for a declaration already in the table's form, with its name.
void registerDllDeclaration(GlobalStore& globals, Text declaration, TextView name, bool replaceKnown);

// The marker message for a bad parameter type list, or nothing.
std::optional<Text> checkDllParameterTypes(TextView declaration, Language language);

}  // namespace vorn::compiler
