// Interned names. The compiler and the evaluator turn every variable name
// into a Symbol once; frames then find variables by Symbol, and an evaluator
// node can remember the slot it found last (Frame::findSlot with a hint), so
// a running script does no string lookups.
//
// Names are folded through ASCII upper-casing, as every variable table of
// the language compares them. Symbols live for the whole process; the
// table is shared by all script threads and locks itself.
#pragma once
#include <cstdint>
#include <mutex>
#include "values/name_table.h"

namespace vorn {

using Symbol = uint32_t;
constexpr Symbol kNoSymbol = UINT32_MAX;

class SymbolTable {
 public:
  // The process-wide table.
  static SymbolTable& instance();

  Symbol intern(TextView name);
  // The symbol of a name already interned, else kNoSymbol.
  Symbol find(TextView name) const;
  // The name as first interned. The reference stays valid.
  const Text& name(Symbol symbol) const;

 private:
  mutable std::mutex lock_;  // guards names_
  NameTable names_{NameCase::Folded};
};

inline Symbol intern(TextView name) { return SymbolTable::instance().intern(name); }
inline const Text& symbolName(Symbol symbol) { return SymbolTable::instance().name(symbol); }

}  // namespace vorn
