// Calling a built-in by identifier: argument preparation by its group, then
// the body a family registered for it. Families register through tables of
// {identifier, body} rows (builtins/families.cpp lists them); an identifier
// no family claims runs the shared "not available yet" body.
#pragma once
#include <array>
#include <span>
#include "builtins/builtin_call.h"

namespace vorn::builtins {

struct FamilyEntry {
  BuiltinId id;
  BuiltinFunction function;
};
using FamilyTable = std::span<const FamilyEntry>;

// A family as the program lists it: its rows, and what it does around each
// run. A family that keeps state for a run (open files, loaded DLLs, window
// IDs, devices) lets go of it in `endRun`, after the run's clean-up, so the
// next run starts as the first did; `beginRun` comes before the compile.
struct FamilyDescriptor {
  FamilyTable rows;
  void (*beginRun)() = nullptr;
  void (*endRun)() = nullptr;
  // On a script thread (slot 1 to 64) as its script has ended, before the
  // slot is free for another thread.
  void (*endThread)(int32_t slot) = nullptr;
};

class DispatchTable {
 public:
  // Every identifier runs the not-available body.
  DispatchTable();
  // A fresh table with each family's rows in place. False, with `problem` set, when two rows claim one
  // identifier or a row has no body.
  [[nodiscard]] static bool build(std::span<const FamilyDescriptor> families, DispatchTable& out, Text& problem);
  BuiltinFunction at(BuiltinId id) const { return functions_[indexOf(id)]; }

 private:
  std::array<BuiltinFunction, kBuiltinCount> functions_{};
};

// The program's table, built from every family on first use. A family table
// that breaks the rules stops the program at once with the problem: that is
// a build fault, never a script's.
const DispatchTable& programDispatch();

// Calls a built-in with its arguments as split at top-level commas, each
// trimmed (an empty argument list has none). `result` gets the function's
// value: the empty text for a general call whose arguments failed, or
// unchanged for a numeric one. A run that is stopping gets the byte 0 and
// nothing runs. False when the call failed; the failure has been reported
// through the host.
[[nodiscard]] bool callBuiltin(BuiltinId id, std::span<const Text> arguments, Frame& frame, BuiltinHost& host,
                               Value& result, const DispatchTable& table = programDispatch());
// The same from the text between the call's parentheses.
[[nodiscard]] bool callBuiltin(BuiltinId id, TextView argumentText, Frame& frame, BuiltinHost& host, Value& result,
                               const DispatchTable& table = programDispatch());

}  // namespace vorn::builtins
