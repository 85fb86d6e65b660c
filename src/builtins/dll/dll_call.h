// Calling a function that a script declared with DEF_DLL. The call
// dispatch hands over the declaration text and the call's arguments; the
// call marshals them, loads the DLL on first use, calls the function and
// writes by-reference values back through the host.
#pragma once
#include <span>
#include <vector>

#include "platform/text.h"
#include "values/status.h"
#include "values/value.h"

namespace vorn::builtins {
struct FamilyDescriptor;
}

namespace vorn::dll {

// What a DLL call needs from the engine. Argument texts are the trimmed
// texts as written in the call.
class DllCallHost {
 public:
  virtual ~DllCallHost() = default;
  // Assigns to the variable the text names (a VAR parameter, a structure
  // member). A failure of a VAR parameter is the call's failure; a
  // structure member whose text names no variable (a literal, a constant)
  // is skipped.
  virtual Status assign(TextView argumentText, const Value& value) = 0;
  // The elements of the array (or sub-array, "A[1]") the text names, in
  // row-major order.
  virtual Status arrayElements(TextView argumentText, std::vector<Value>& elements) = 0;
  // Stores the elements back, in the order arrayElements gave them.
  virtual Status storeArrayElements(TextView argumentText, std::span<const Value> elements) = 0;
  // The folder of the running script, where a bare DLL name is looked for
  // first; empty when unknown.
  virtual Text scriptFolder() = 0;
  // Shows the oversize-structure message (a message box owned by the main
  // window, OK button); the call then ends without calling the function.
  virtual void showStructureTooLarge(TextView message) = 0;
};

// Calls the DLL function `declaration` declares (the text the DLL table
// keeps). `argumentTexts` and `argumentValues` are the call's own arguments,
// not padded: their count must match the declared parameters. The result is
// Empty for a VOID function.
Status callDllFunction(TextView declaration, std::span<const Text> argumentTexts,
                       std::span<const Value> argumentValues, DllCallHost& host, Value& result);

// True when the declared parameter that takes argument `index` is an array
// ("[]"): the dispatch passes that argument as its text, unevaluated.
bool dllArgumentIsArray(TextView declaration, size_t index);

// Starts a run with no DLL loaded (the compile of a script for a run).
void beginDllRun();
// Releases every DLL the run loaded (the end of the run).
void endDllRun();

// DEF_DLL functions are called by the engine, not by rows: the family has
// its run hooks only.
extern const builtins::FamilyDescriptor kDllFamily;

}  // namespace vorn::dll
