// Engine-wide tables and global name resolution.
#include "values/globals.h"
#include "source/script_scanner.h"

namespace vorn {

// The frame and the privacy flags are emptied in an inner scope, so the global variable lock is
// released before the other tables are cleared; those tables are not reached through lock().
void GlobalStore::clear() {
  {
    Locked locked = lock();
    frame_.clearStore();
    privateVariables_.clear();
    privateHashTables_.clear();
  }
  constantNames_.clear();
  constantValues_.clear();
  textBlockNames_.clear();
  textBlocks_.clear();
  dllFunctionNames_.clear();
  dllDeclarations_.clear();
}

GlobalNameCandidates globalNameCandidates(TextView name, const Frame& frame) {
  GlobalNameCandidates out;
  TextView module = frame.moduleName;
  bool inModule = !module.empty();
  bool dotted = name.find(u'.') != TextView::npos;
  auto add = [&](Text candidate) { out.names[out.count++] = std::move(candidate); };

  // The view comes back shorter only when GLOBAL was stripped. In module code, GLOBAL.X gives the
  // single candidate X. Outside a module the name falls through unchanged.
  if (TextView global = withoutGlobalPrefix(name); inModule && global.size() != name.size()) {
    add(Text(global));
    return out;
  }
  if (!name.empty() && name[0] == u'.') {
    if (!frame.withTarget.isText()) return out;  // nothing to qualify with: not found
    add(frame.withTarget.textPayload() + Text(name));
  } else if (inModule && hasThisPrefix(name)) {
    // Dropping the first four units keeps the dot, so THIS.X in module M becomes "M.X".
    add(Text(module) + Text(name.substr(4)));
  } else if (inModule && !dotted) {
    add(Text(module) + u"." + Text(name));
  }
  // The name as written is the last try, added unless it equals the first candidate. In module M:
  // "X" gives ["M.X", "X"], and "A.B" gives ["A.B"].
  if (out.count == 0 || out.names[0] != name) add(Text(name));
  return out;
}

}  // namespace vorn
