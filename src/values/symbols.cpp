// The process-wide symbol table.
#include "values/symbols.h"

namespace vorn {

SymbolTable& SymbolTable::instance() {
  static SymbolTable table;
  return table;
}

Symbol SymbolTable::intern(TextView name) {
  std::lock_guard guard(lock_);
  int32_t position = names_.find(name);
  if (position < 0) position = names_.add(name);
  return static_cast<Symbol>(position);
}

Symbol SymbolTable::find(TextView name) const {
  std::lock_guard guard(lock_);
  int32_t position = names_.find(name);
  return position < 0 ? kNoSymbol : static_cast<Symbol>(position);
}

const Text& SymbolTable::name(Symbol symbol) const {
  std::lock_guard guard(lock_);
  return names_.nameAt(static_cast<int32_t>(symbol));
}

}  // namespace vorn
