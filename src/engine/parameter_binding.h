// Binding a user function's parameters in the callee frame and writing the
// VAR ones back into the caller after the body ran: scalars, arrays (copied
// in; with VAR copied back) and hash tables (the caller's local table or a
// global one, copied in and, with VAR, back).
#pragma once
#include <vector>
#include "compiler/function_table.h"
#include "engine/frame_calls.h"

namespace vorn::engine {

class FrameRunner;

// How one parameter was bound, for the write-back.
enum class BindingKind : uint8_t {
  Scalar,           // the argument, if it names a variable, gets the local's value
  Array,            // copied from the caller's array variable of that name
  GlobalHashTable,  // copied from a global hash table
  LocalHashTable,   // copied from a hash table of the calling frame
  Expression,       // an array parameter given an expression: nothing
};

struct Binding {
  BindingKind kind = BindingKind::Scalar;
  size_t parameter = 0;
  int32_t table = -1;  // the hash table's position (caller's or global)
};

// The arguments' values on the run's argument stack; read by position,
// since evaluations during binding may grow the stack.
struct ArgumentValues {
  std::vector<Value>& stack;
  size_t base;
  size_t count;
  const Value& operator[](size_t i) const { return stack[base + i]; }
};

struct ParameterBinder {
  RunShared& shared;
  const compiler::FunctionRecord& record;
  const FunctionPlan& plan;
  Frame& callerFrame;
  EvalContext& caller;
  FrameRunner& callee;

  // False when the call must be abandoned (reported). `bindings` receives
  // the VAR parameters to write back.
  bool bind(const CallArguments& arguments, const ArgumentValues& values, std::vector<Binding>& bindings);
  bool writeBack(const CallArguments& arguments, const std::vector<Binding>& bindings);
};

// The interned name RESULT.
Symbol resultSymbol();

}  // namespace vorn::engine
