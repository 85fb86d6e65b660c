// The variable store behind the evaluator's name seams.
#include "values/store_seams.h"

namespace vorn {

// Only a read without indices tries the slot hint. Indexed reads, and reads whose hint misses, go
// through readVariable.
NameRead StoreVariables::read(const NameReference& site, std::span<const Value> indices, EvalContext& context,
                              Value& out) {
  // A local scalar found through the site's hint: one check, no lookup.
  if (indices.empty()) {
    int32_t slot = site.store.localSlot;
    // The hint is checked, not trusted: an unset slot such as -1, a slot past the frame's count,
    // or a slot now holding another symbol falls through to the full lookup.
    if (slot >= 0 && slot < frame_.variableCount() && frame_.symbolAt(slot) == site.store.symbol) {
      const Variable& variable = frame_.variable(slot);
      // An array local is not copied out here; it takes the general path below.
      if (!variable.isArray) {
        out = variable.value;
        return NameRead::Found;
      }
    }
  }
  Status status = Status::ok();
  Lookup found = readVariable(frame_, globals_, site.store, site.name, site.reference, indices, out, status);
  // NotFound is returned whatever the status holds. A failure with a message is reported once,
  // here; a silent failure only yields Failed.
  if (found == Lookup::NotFound) return NameRead::NotFound;
  if (status.isOk()) return NameRead::Found;
  if (status.hasMessage()) context.reporter.report(status.message());
  return NameRead::Failed;
}

bool StoreConstants::read(const NameReference& site, EvalContext& context, Value& out) {
  // The predefined seam comes first, so its names shadow NULL, NOTHING, EMPTY, text blocks and
  // constants.
  if (predefined_ && predefined_->read(site, context, out)) return true;
  const Text& name = site.name;
  if (name == u"NULL") {
    out = Value::null();
    return true;
  }
  if (name == u"NOTHING") {
    out = Value::nothing();
    return true;
  }
  if (name == u"EMPTY") {
    out = Value();
    return true;
  }
  // Filled before the run starts and only read during it: no lock.
  int32_t block = resolveGlobalName(name, frame_, [&](TextView n) { return globals_.textBlockNames().find(n); });
  // A negative result means no match. Text blocks are searched before constants, so a TEXTBLOCK
  // hides a CONST with the same name.
  if (block >= 0) {
    out = Value::text(globals_.textBlocks()[block]);
    return true;
  }
  int32_t constant =
      resolveGlobalName(name, frame_, [&](TextView n) { return globals_.constantNames().find(n); });
  if (constant >= 0) {
    out = globals_.constantValues()[constant];
    return true;
  }
  return false;
}

}  // namespace vorn
