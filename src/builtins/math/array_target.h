// The array an array built-in (SHIFTARRAY, CALCARRAY, SLICE, QSORT) names by
// its first argument, tried in this order:
//   1. a declared array of the calling frame or of the global frame, whole
//      or the contiguous block its leading indices select; positions count
//      from 0;
//   2. else the value of the variable or expression: a one-dimensional
//      array value, or the row of a two-dimensional one that one index
//      selects; positions are the array's own indices.
// Elements are read as a copy and written back as a whole: a declared array
// in place in the frame that holds it, an array value by assigning the
// changed copy to the variable named before the '[' (a row's whole
// two-dimensional array), or to the element an indexed reference names
// when that element holds the array, so the rest of the variable stays.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>
#include "builtins/builtin_call.h"

namespace vorn::builtins::math {

class ArrayTarget {
 public:
  // Fails with the error to report (or silently when an evaluation has
  // reported already).
  static Status resolve(BuiltinCall& call, TextView reference, ArrayTarget& out);

  size_t count() const { return count_; }
  // The position of the first element: 0, or an array value's low bound.
  int64_t low() const { return low_; }
  std::vector<Value> read(BuiltinCall& call) const;
  // Precondition: elements.size() == count().
  Status write(BuiltinCall& call, std::vector<Value> elements) const;

  // The whole array value the elements lie in, shared (no copy): elements
  // first() .. first() + count() of its storage.
  Value snapshot(BuiltinCall& call) const;
  size_t first() const { return first_; }
  // Where the target is stored, for telling two targets of one variable
  // apart from two variables: equal keys name the same storage. Zero when
  // the target is no variable's (nothing is written back to it).
  uint64_t storageKey() const { return storageKey_; }
  // False when changing in place cannot be done (an array held in an
  // element of a variable): write() must be used then.
  bool changeableInPlace() const { return where_ != Where::Held || reference_.empty(); }
  // Runs `change` on the elements where they are stored (unshared first,
  // under the global lock for a global), so nothing is copied that another
  // variable does not share. Gives up the target's own hold on an array
  // value first. Precondition: changeableInPlace().
  // `overwritesAll`: `change` writes every element of the target, so an
  // array shared with another variable that the target covers whole is
  // replaced by a new one of Empty elements instead of copied first.
  void changeInPlace(BuiltinCall& call, const std::function<void(std::span<Value>)>& change,
                     bool overwritesAll = false);

 private:
  enum class Where : uint8_t { Local, Global, Held };
  Where where_ = Where::Held;
  int32_t slot_ = -1;  // Local, Global: the declared array's slot
  size_t first_ = 0;   // flat position of the first element
  size_t count_ = 0;
  int64_t low_ = 0;
  Value held_;         // Held: the whole array value
  Text base_;          // Held: the variable to write back to, empty when none
  Text reference_;     // Held in an element: the reference written back to
  std::vector<Text> indexTexts_;  // and its index expressions
  uint64_t storageKey_ = 0;
};

// The base name of a reference when it names a variable: a local one, else
// a global one (module prefixes tried as for any global name). Names with a
// '.' never match. `slot` is the local or global slot.
struct NamedVariable {
  bool found = false;
  bool global = false;
  int32_t slot = -1;
  bool declaredArray = false;
};
NamedVariable findNamedVariable(BuiltinCall& call, TextView base);

// A copy of the named variable (taken under the global lock for a global).
Variable copyOfVariable(BuiltinCall& call, const NamedVariable& named);

// Evaluates an index text to an integer; a value that is no index fails
// with the store's GetValue message.
Status evaluateIndex(BuiltinCall& call, TextView text, int64_t& out);

}  // namespace vorn::builtins::math
