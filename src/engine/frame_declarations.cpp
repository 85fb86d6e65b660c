// DIM and HASHTBL inside a function body, and a DEF_DLL the run meets, from
// the parts the compiler read.
#include "engine/frame_runner.h"
#include "compiler/dll_declaration.h"
#include "values/convert.h"
#include "values/declarations.h"
#include "values/declare.h"
#include "values/messages.h"

namespace vorn::engine {

// A DEF_DLL met while running replaces the declaration the call reads, so
// a script can declare a function again with other types.
void FrameRunner::redeclareDll(const compiler::DllParts& parts) {
  // The guard holds the globals' DLL lock until either return below, so both registrations happen
  // under it.
  std::lock_guard guard(run_.globals.dllLock());
  if (frame_.moduleName.empty()) {
    compiler::registerDllDeclaration(run_.globals, parts.declaration, parts.name, true);
    return;
  }
  // Inside a module, the declaration text and the name both get the module name and a dot in
  // front: F declared in module M registers as "M.F".
  Text prefix = frame_.moduleName + u".";
  compiler::registerDllDeclaration(run_.globals, prefix + parts.declaration, prefix + parts.name, true);
}

// A status without a message means success, so nothing is reported.
bool FrameRunner::reportedFailure(const Status& status) {
  if (!status.hasMessage()) return false;
  report(status.message());
  return true;
}

// Stops at the first item that fails, so the items after it are not declared.
void FrameRunner::declareDim(const compiler::DimParts& parts) {
  for (const compiler::DimItem& item : parts.items)
    if (!declareDimItem(item)) return;
}

bool FrameRunner::arrayBounds(const compiler::DimItem& item, std::vector<int64_t>& bounds) {
  auto wrong = [&] {
    report(messageText(Message::BadBounds, japanese(), {}));
    return false;
  };
  // An empty first bound means it was omitted. The loop then starts at the second bound, and an
  // empty bound anywhere else is an error.
  const bool firstOmitted = !item.bounds.empty() && item.bounds[0].empty();
  for (size_t i = firstOmitted ? 1 : 0; i < item.bounds.size(); ++i) {
    if (item.bounds[i].empty()) return wrong();
    Value v;
    int64_t bound = 0;
    // evaluate also returns false on a halt or a stop, so nothing more is reported here.
    if (!evaluate(shared_.cache.get(item.bounds[i]), v)) return false;
    if (!toIndex(v, bound)) return wrong();
    bounds.push_back(bound);
  }
  if (!firstOmitted) return true;
  int64_t first = 0;
  // An omitted first bound needs initial values: omittedFirstBound works it out from their count
  // and the other bounds, then it goes in front.
  if (!item.hasValues || !omittedFirstBound(static_cast<int64_t>(item.values.size()), bounds, first)) return wrong();
  bounds.insert(bounds.begin(), first);
  return true;
}

bool FrameRunner::declareDimItem(const compiler::DimItem& item) {
  if (!item.readable) {
    report(messageText(Message::BadBounds, japanese(), {}));
    return false;
  }
  int32_t slot = -1;
  if (!item.array) {
    // A scalar is declared with no bounds. The slot it returns receives the initial value, if
    // there is one.
    if (reportedFailure(declareVariable(frame_, intern(item.name), std::span<const int64_t>(), &slot))) return false;
    if (!item.hasValues) return true;
    Value v;
    if (!evaluate(shared_.cache.get(item.value), v)) return false;
    return !reportedFailure(writeElement(frame_.variable(slot), item.name, {}, v));
  }
  std::vector<int64_t> bounds;
  if (!arrayBounds(item, bounds)) return false;
  if (reportedFailure(declareVariable(frame_, intern(item.name), std::span<const int64_t>(bounds), &slot))) return false;
  for (size_t i = 0; i < item.values.size(); ++i) {
    Value v;
    // An empty value text leaves v default-constructed, and that default is still written at its
    // position.
    if (!item.values[i].empty() && !evaluate(shared_.cache.get(item.values[i]), v)) return false;
    if (reportedFailure(writeSequential(frame_.variable(slot), i, v))) return false;
  }
  return true;
}

void FrameRunner::declareHashTables(const compiler::HashTableParts& parts) {
  for (const compiler::HashTableItem& item : parts.items) {
    int64_t options = 0;
    if (item.hasOptions) {
      Value v;
      if (!evaluate(shared_.cache.get(item.options), v)) return;
      if (!toIndex(v, options)) {
        report(messageText(Message::SpecifiedWrong, japanese(), item.options));
        return;
      }
    }
    int32_t position = -1;
    // An empty error text means success. The first hash table that fails ends the whole statement.
    Text error = declareHashTable(frame_, item.name, options, item.options, position);
    if (!error.empty()) {
      report(error);
      return;
    }
  }
}

}  // namespace vorn::engine
