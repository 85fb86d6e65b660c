// The families' registration tables, and the two bodies every identifier
// without a family shares.
#pragma once
#include <span>
#include "builtins/dispatch.h"

namespace vorn::builtins {

// Every family of the program (builtins/families.cpp).
std::span<const FamilyDescriptor> programFamilies();

// Every family's run hooks, in the order of the list: before a run's
// compile, and after its clean-up.
void beginFamilyRuns();
void endFamilyRuns();
// Every family's thread hook, as a script thread's script has ended.
void endFamilyThreads(int32_t slot);

// "Not available yet: NAME": the built-in is recognised but no family
// implements it in this build yet.
Status notAvailable(BuiltinCall& call, Value& result);
// "Error: This function is not supported in this build: NAME": the XL*
// functions, which this program does not offer.
Status notSupported(BuiltinCall& call, Value& result);

// The XL* functions.
extern const FamilyDescriptor kExcelFamily;
// The array and math functions (builtins/math/).
extern const FamilyDescriptor kMathFamily;

}  // namespace vorn::builtins
