// Finding a frame's variable by name the way the variable store does: a
// local first, then a global (module-qualified candidates included) under
// the global lock, which is held while `use` runs.
#pragma once
#include "values/globals.h"
#include "values/symbols.h"

namespace vorn::engine {

// Runs `use` on the variable; false when there is none.
template <typename Use>
bool withVariable(Frame& frame, GlobalStore& globals, TextView name, Use&& use) {
  Symbol symbol = SymbolTable::instance().find(name);
  int32_t slot = symbol == kNoSymbol ? -1 : frame.findSlot(symbol);
  if (slot >= 0) {
    use(frame.variable(slot));
    return true;
  }
  GlobalStore::Locked locked = globals.lock();
  Frame& global = locked.frame();
  int32_t position = resolveGlobalName(name, frame, [&](TextView n) { return global.findVariable(n); });
  if (position < 0) return false;
  use(global.variable(position));
  return true;
}

}  // namespace vorn::engine
