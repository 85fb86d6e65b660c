// GetValue / PutValue against locals, globals and hash tables.
#include "values/variable_store.h"
#include "values/messages.h"

namespace vorn {

namespace {

// The slot of a global variable. Plain names outside module code have a
// single candidate, so the site's hint can stand for the whole resolution.
bool isPlain(const Frame& frame, TextView name) {
  // Module code and dotted names can stand for several candidates, which resolveGlobalName tries.
  // For those names a single slot hint cannot replace the search.
  return frame.moduleName.empty() && name.find(u'.') == TextView::npos;
}

int32_t findGlobalSlot(const Frame& frame, const Frame& global, NameSite& site, TextView name) {
  if (isPlain(frame, name)) {
    int32_t slot = global.findSlot(site.symbol, site.globalSlot);
    // Records the global frame's generation at the miss, so that later reads and writes of this
    // site can skip the locked search until the store reports a different variable generation.
    if (slot < 0) site.globalMiss = global.generation();
    return slot;
  }
  return resolveGlobalName(name, frame, [&](TextView candidate) { return global.findVariable(candidate); });
}

// False when this site found no global variable last time and the global
// frame has gained none since: the lock and the search can be skipped.
bool mayBeGlobal(const Frame& frame, const GlobalStore& globals, const NameSite& site, TextView name) {
  // A globalMiss of 0 means no miss was recorded. A recorded miss only lets the search be skipped
  // for plain names, since only they were recorded.
  return site.globalMiss == 0 || site.globalMiss != globals.variableGeneration() || !isPlain(frame, name);
}

int32_t findGlobalHashTable(const Frame& frame, const Frame& global, TextView name) {
  return resolveGlobalName(name, frame, [&](TextView candidate) { return global.findHashTable(candidate); });
}

bool isRemoveAll(const Value& value) { return value.isDouble() && value.realPayload() == kHashRemoveAll; }

Lookup read(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView reference,
            Indices indices, Value& out, Status& status) {
  // Locals come first, so a local variable named TRUE is found before the TRUE/FALSE literals
  // below are checked.
  int32_t slot = frame.findSlot(site.symbol, site.localSlot);
  if (slot >= 0) {
    status = readElement(frame.variable(slot), name, indices, out);
    return Lookup::Found;
  }
  if (name == u"TRUE" || name == u"FALSE") {
    out = Value::boolean(name == u"TRUE");
    return Lookup::Found;
  }
  if (mayBeGlobal(frame, globals, site, name)) {
    GlobalStore::Locked locked = globals.lock();
    Frame& global = locked.frame();
    slot = findGlobalSlot(frame, global, site, name);
    if (slot >= 0) {
      status = readElement(global.variable(slot), name, indices, out);
      return Lookup::Found;
    }
  }
  // Without indices a hash table is never read. NotFound passes the name on to the caller's
  // constants and other tables.
  if (indices.empty()) return Lookup::NotFound;
  int32_t table = frame.findHashTable(name);
  if (table >= 0) {
    status = readHashElement(frame.hashTable(table), reference, indices, out);
    return Lookup::Found;
  }
  // The global lock is taken here even when mayBeGlobal skipped the variable search, because that
  // skip applies only to variables.
  GlobalStore::Locked locked = globals.lock();
  Frame& global = locked.frame();
  table = findGlobalHashTable(frame, global, name);
  if (table < 0) return Lookup::NotFound;
  status = readHashElement(global.hashTable(table), reference, indices, out);
  return Lookup::Found;
}

}  // namespace

Lookup readVariable(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView reference,
                    Indices indices, Value& out, Status& status) {
  // The status is reset first so that a failure from an earlier call cannot show through. Any
  // failure in the lookup also sets the frame's error flag.
  status = Status::ok();
  Lookup found = read(frame, globals, site, name, reference, indices, out, status);
  if (status.failed()) frame.errorFlag = true;
  return found;
}

namespace {

Status assign(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView reference,
              Indices indices, const Value& value, AssignOptions options) {
  // A reference ending in ']' counts as indexed even when it carries no index Values.
  bool indexed = options.indexed || !indices.empty();
  int32_t slot = frame.findSlot(site.symbol, site.localSlot);
  if (slot >= 0) {
    Variable& variable = frame.variable(slot);
    // A plain local scalar takes the Value directly, which shares the payload at O(1). Arrays and
    // indexed writes go through writeElement.
    if (!indexed && !variable.isArray) {
      variable.value = value;
      return Status::ok();
    }
    return writeElement(variable, name, indices, value);
  }
  if (mayBeGlobal(frame, globals, site, name)) {
    GlobalStore::Locked locked = globals.lock();
    Frame& global = locked.frame();
    slot = findGlobalSlot(frame, global, site, name);
    if (slot >= 0) return writeElement(global.variable(slot), name, indices, value);
  }
  // The hash-table path is taken for an indexed write, or for a plain assignment whose value is
  // exactly the Double kHashRemoveAll. The plain case clears the table.
  if (indexed || isRemoveAll(value)) {
    // A hash table: h[key] = v, or h = HASH_REMOVEALL.
    auto write = [&](HashTable& table) {
      if (!indexed) {
        table.clear();
        return Status::ok();
      }
      return writeHashElement(table, name, indices, value);
    };
    int32_t table = frame.findHashTable(name);
    if (table >= 0) return write(frame.hashTable(table));
    GlobalStore::Locked locked = globals.lock();
    Frame& global = locked.frame();
    table = findGlobalHashTable(frame, global, name);
    if (table >= 0) return write(global.hashTable(table));
  }
  // When noCreate is set, an unknown name leaves the store unchanged and returns a silent status.
  if (options.noCreate) return Status::silent();
  if (indexed) return Status::failure(messageText(Message::ArrayWithoutDeclaration, reference));
  // An unknown plain name becomes a new local, and its slot is kept as the site's hint for the
  // next execution.
  slot = frame.addVariable(site.symbol);
  site.localSlot = slot;
  frame.variable(slot).value = value;
  return Status::ok();
}

}  // namespace

Status assignVariable(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView reference,
                      Indices indices, const Value& value, AssignOptions options) {
  // While the frame aborts, every assignment is dropped and reports success.
  if (frame.abortFlag) return Status::ok();
  return assign(frame, globals, site, name, reference, indices, value, options);
}

Lookup appendToText(Frame& frame, GlobalStore& globals, NameSite& site, TextView name, TextView tail) {
  if (frame.abortFlag) return Lookup::NotFound;
  auto append = [&](Variable& variable) {
    // Arrays and scalars that hold anything but a text return NotFound, leaving the full
    // assignment to the caller.
    if (variable.isArray || !variable.value.isText()) return Lookup::NotFound;
    variable.value.appendText(tail);
    return Lookup::Found;
  };
  int32_t slot = frame.findSlot(site.symbol, site.localSlot);
  if (slot >= 0) return append(frame.variable(slot));
  // Unlike read and assign, this path does not consult mayBeGlobal, so the global lock is always
  // taken when no local matches.
  GlobalStore::Locked locked = globals.lock();
  slot = findGlobalSlot(frame, locked.frame(), site, name);
  return slot >= 0 ? append(locked.frame().variable(slot)) : Lookup::NotFound;
}

}  // namespace vorn
