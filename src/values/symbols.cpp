// The process-wide symbol table.
#include "values/symbols.h"

namespace vorn {

SymbolTable& SymbolTable::instance() {
  static SymbolTable table;
  return table;
}

namespace {

// Names are interned again and again from the same program texts. Each
// thread remembers recent answers by the text's address; an entry counts
// only when its name folds equal to the text asked for, which is exactly
// when the symbol is the same. Symbols and their names live for the whole
// process, so an entry never goes stale.
struct Recent {
  const void* table;
  const Text* name;
  Symbol symbol;
};
constexpr size_t kRecent = 256;
thread_local Recent recent[kRecent];

Recent& recentFor(TextView name) {
  auto address = reinterpret_cast<uintptr_t>(name.data());
  return recent[((address >> 1) ^ (address >> 9) ^ (name.size() * 0x9E37u)) % kRecent];
}

bool answers(const Recent& entry, const void* table, TextView name) {
  if (entry.table != table || entry.name->size() != name.size()) return false;
  return NameEqual{true}(*entry.name, name);
}

}  // namespace

Symbol SymbolTable::intern(TextView name) {
  Recent& entry = recentFor(name);
  if (answers(entry, this, name)) return entry.symbol;
  std::lock_guard guard(lock_);
  int32_t position = names_.find(name);
  if (position < 0) position = names_.add(name);
  entry = {this, &names_.nameAt(position), static_cast<Symbol>(position)};
  return static_cast<Symbol>(position);
}

Symbol SymbolTable::find(TextView name) const {
  Recent& entry = recentFor(name);
  if (answers(entry, this, name)) return entry.symbol;
  std::lock_guard guard(lock_);
  int32_t position = names_.find(name);
  if (position < 0) return kNoSymbol;
  entry = {this, &names_.nameAt(position), static_cast<Symbol>(position)};
  return static_cast<Symbol>(position);
}

const Text& SymbolTable::name(Symbol symbol) const {
  std::lock_guard guard(lock_);
  return names_.nameAt(static_cast<int32_t>(symbol));
}

}  // namespace vorn
